/*
 * Holds the Vector2 operations that need a square root or an arc cosine, with guards for lengths
 * near zero.
 */
#include "platform/core/Vector2.h"

#include "platform/core/Mathf.h"

namespace platform {

namespace {
constexpr float kNormalizeThreshold = 1e-5f;
}

float Vector2::magnitude() const { return Mathf::Sqrt(sqrMagnitude()); }

Vector2 Vector2::normalized() const {
  const float length = magnitude();
  return length > kNormalizeThreshold ? *this / length : zero();
}

float Vector2::Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
  const Vector2 delta = target - current;
  const float distance = delta.magnitude();
  // Returning the target avoids overshooting and a division by zero. From (0, 0) to (3, 4) with a
  // limit of 2, the distance is 5 and the result (1.2, 1.6).
  if (distance <= maxDistanceDelta || distance == 0.0f) return target;
  return current + delta / distance * maxDistanceDelta;
}

Vector2 Vector2::ClampMagnitude(Vector2 v, float maxLength) {
  const float sqr = v.sqrMagnitude();
  // Comparing squares spares the root for vectors already short enough.
  if (sqr <= maxLength * maxLength) return v;
  return v / Mathf::Sqrt(sqr) * maxLength;
}

float Vector2::Angle(Vector2 from, Vector2 to) {
  const float denominator = Mathf::Sqrt(from.sqrMagnitude() * to.sqrMagnitude());
  if (denominator < 1e-15f) return 0.0f;
  // Rounding can push the cosine slightly past 1, where the arc cosine is undefined.
  return Mathf::Acos(Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

bool Vector2::Approximately(Vector2 a, Vector2 b, float tolerance) {
  return (a - b).sqrMagnitude() <= tolerance * tolerance;
}

}  // namespace platform
