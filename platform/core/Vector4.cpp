/*
 * Holds the Vector4 operations that need a square root or an arc cosine; w counts in every length
 * like the other components.
 */
#include "platform/core/Vector4.h"

#include "platform/core/Mathf.h"

namespace platform {

namespace {
constexpr float kNormalizeThreshold = 1e-5f;
}

float Vector4::magnitude() const { return Mathf::Sqrt(sqrMagnitude()); }

Vector4 Vector4::normalized() const {
  const float length = magnitude();
  // The threshold keeps tiny lengths from being divided into noise.
  return length > kNormalizeThreshold ? *this / length : zero();
}

float Vector4::Distance(Vector4 a, Vector4 b) { return (a - b).magnitude(); }

Vector4 Vector4::MoveTowards(Vector4 current, Vector4 target, float maxDistanceDelta) {
  const Vector4 delta = target - current;
  const float distance = delta.magnitude();
  // The second test matters when the limit is negative and the points coincide, where the division
  // below would be by zero.
  if (distance <= maxDistanceDelta || distance == 0.0f) return target;
  return current + delta / distance * maxDistanceDelta;
}

Vector4 Vector4::ClampMagnitude(Vector4 v, float maxLength) {
  const float sqr = v.sqrMagnitude();
  if (sqr <= maxLength * maxLength) return v;
  // Scales down to maxLength and keeps the direction.
  return v / Mathf::Sqrt(sqr) * maxLength;
}

float Vector4::Angle(Vector4 from, Vector4 to) {
  const float denominator = Mathf::Sqrt(from.sqrMagnitude() * to.sqrMagnitude());
  // If either vector is zero the angle is undefined, and 0 is returned.
  if (denominator < 1e-15f) return 0.0f;
  return Mathf::Acos(Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

bool Vector4::Approximately(Vector4 a, Vector4 b, float tolerance) {
  return (a - b).sqrMagnitude() <= tolerance * tolerance;
}

}  // namespace platform
