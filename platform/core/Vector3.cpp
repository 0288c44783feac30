/*
 * Implements the Vector3 operations that need roots or trigonometry. Slerp and RotateTowards share
 * one scheme: split each vector into length and unit direction, turn the direction with
 * TurnDirection, change the length separately, then multiply the two. Inputs too short to have a
 * direction fall back to straight-line movement.
 */
#include "platform/core/Vector3.h"

#include "platform/core/Mathf.h"

namespace platform {

namespace {

// Lengths at or below this count as having no direction.
constexpr float kNormalizeThreshold = 1e-5f;

// Any unit vector at right angles to the unit vector v.
Vector3 AnyPerpendicular(Vector3 v) {
  // The cross product vanishes for parallel vectors, so a v lying close to the x axis is crossed
  // with up instead.
  const Vector3 axis = Mathf::Abs(v.x) < 0.9f ? Vector3::right() : Vector3::up();
  return Vector3::Cross(v, axis).normalized();
}

// Rotates unit direction `from` toward unit direction `to` by `radians`
// within their common plane.
Vector3 TurnDirection(Vector3 from, Vector3 to, float radians) {
  // Removing the part of `to` that lies along `from` leaves the direction to turn into: from (1,
  // 0, 0) to (0.6, 0.8, 0) leaves (0, 0.8, 0), normalized to (0, 1, 0).
  Vector3 perpendicular = to - from * Vector3::Dot(from, to);
  // Equal or opposite directions leave nothing over and define no plane, so any perpendicular
  // serves. A half turn then takes an arbitrary but repeatable route.
  perpendicular = perpendicular.sqrMagnitude() > 1e-12f ? perpendicular.normalized() : AnyPerpendicular(from);
  return (from * Mathf::Cos(radians) + perpendicular * Mathf::Sin(radians)).normalized();
}

// Both inputs must be unit length. The clamp keeps rounding from taking the cosine outside the arc
// cosine's domain.
float RadiansBetweenUnit(Vector3 a, Vector3 b) {
  return Mathf::Acos(Mathf::Clamp(Vector3::Dot(a, b), -1.0f, 1.0f));
}

}  // namespace

float Vector3::magnitude() const { return Mathf::Sqrt(sqrMagnitude()); }

Vector3 Vector3::normalized() const {
  const float length = magnitude();
  return length > kNormalizeThreshold ? *this / length : zero();
}

float Vector3::Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
  const Vector3 delta = target - current;
  const float distance = delta.magnitude();
  if (distance <= maxDistanceDelta || distance == 0.0f) return target;
  return current + delta / distance * maxDistanceDelta;
}

Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
  const float sqr = v.sqrMagnitude();
  if (sqr <= maxLength * maxLength) return v;
  return v / Mathf::Sqrt(sqr) * maxLength;
}

Vector3 Vector3::Project(Vector3 v, Vector3 onNormal) {
  const float sqr = onNormal.sqrMagnitude();
  // A normal of almost no length projects to zero, so ProjectOnPlane then returns v unchanged.
  if (sqr < 1e-15f) return zero();
  return onNormal * (Dot(v, onNormal) / sqr);
}

Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 planeNormal) { return v - Project(v, planeNormal); }

float Vector3::Angle(Vector3 from, Vector3 to) {
  const float denominator = Mathf::Sqrt(from.sqrMagnitude() * to.sqrMagnitude());
  if (denominator < 1e-15f) return 0.0f;
  return Mathf::Acos(Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

Vector3 Vector3::Slerp(Vector3 a, Vector3 b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector3 Vector3::SlerpUnclamped(Vector3 a, Vector3 b, float t) {
  const float lengthA = a.magnitude();
  const float lengthB = b.magnitude();
  if (lengthA <= kNormalizeThreshold || lengthB <= kNormalizeThreshold) return LerpUnclamped(a, b, t);
  const Vector3 from = a / lengthA;
  const Vector3 to = b / lengthB;
  const float length = Mathf::LerpUnclamped(lengthA, lengthB, t);
  // Halfway from (2, 0, 0) to (0, 4, 0), the turn is 45 degrees and the length 3, giving about
  // (2.12, 2.12, 0).
  return TurnDirection(from, to, RadiansBetweenUnit(from, to) * t) * length;
}

Vector3 Vector3::RotateTowards(Vector3 current, Vector3 target, float maxDegreesDelta, float maxMagnitudeDelta) {
  const float lengthCurrent = current.magnitude();
  const float lengthTarget = target.magnitude();
  if (lengthCurrent <= kNormalizeThreshold || lengthTarget <= kNormalizeThreshold) {
    // Without two directions there is no angle to limit, so only maxMagnitudeDelta applies.
    return MoveTowards(current, target, maxMagnitudeDelta);
  }
  const Vector3 from = current / lengthCurrent;
  const Vector3 to = target / lengthTarget;
  const float length = Mathf::MoveTowards(lengthCurrent, lengthTarget, maxMagnitudeDelta);
  const float radians = RadiansBetweenUnit(from, to);
  const float step = maxDegreesDelta * Mathf::Deg2Rad;
  // When the step covers the remaining angle, the target direction is used exactly, so repeated
  // calls settle on it.
  const Vector3 direction = step >= radians ? to : TurnDirection(from, to, step);
  return direction * length;
}

bool Vector3::Approximately(Vector3 a, Vector3 b, float tolerance) {
  return (a - b).sqrMagnitude() <= tolerance * tolerance;
}

}  // namespace platform
