/*
 * Builds, combines and blends rotations, taking and giving degrees while the trigonometry runs in
 * radians. Degenerate input, such as a zero axis or a zero-length quaternion, falls back to
 * identity instead of dividing by zero. A quaternion and its negation stand for the same rotation,
 * so Angle and the blends allow for the sign and take the shorter way. RotateTowards measures the
 * gap with Angle and then moves through SlerpUnclamped.
 */
#include "platform/core/Quaternion.h"

#include "platform/core/Mathf.h"

namespace platform {

namespace {

// Dot products above this treat two rotations as the same one.
constexpr float kSameRotationDot = 0.999999f;

// Builds the rotation whose matrix has these orthonormal columns.
Quaternion FromBasis(Vector3 right, Vector3 up, Vector3 forward) {
  const float m00 = right.x, m01 = up.x, m02 = forward.x;
  const float m10 = right.y, m11 = up.y, m12 = forward.y;
  const float m20 = right.z, m21 = up.z, m22 = forward.z;
  const float trace = m00 + m11 + m22;
  Quaternion q;
  // Each branch makes s four times one component and then divides by it, so the tests pick a
  // component that is not near zero. A half turn about up has a trace of -1 and m11 of 1, which
  // gives s = 4 and y = 1.
  if (trace > 0.0f) {
    const float s = Mathf::Sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    const float s = Mathf::Sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    const float s = Mathf::Sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    const float s = Mathf::Sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return Quaternion::Normalize(q);
}

float WrapDegrees(float degrees) {
  const float wrapped = Mathf::Repeat(degrees, 360.0f);
  // Rounding may land on 360 itself, which becomes 0 because the range leaves 360 out.
  return wrapped >= 360.0f ? 0.0f : wrapped;
}

}  // namespace

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
  return AngleAxis(yDegrees, Vector3::up()) * AngleAxis(xDegrees, Vector3::right()) *
         AngleAxis(zDegrees, Vector3::forward());
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  const Vector3 unit = axis.normalized();
  if (unit == Vector3::zero()) return identity();
  // A rotation applies its quaternion twice, so half the angle goes in: 90 degrees about up gives
  // y = w = 0.7071.
  const float half = degrees * Mathf::Deg2Rad * 0.5f;
  const float s = Mathf::Sin(half);
  return {unit.x * s, unit.y * s, unit.z * s, Mathf::Cos(half)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  const Vector3 f = forward.normalized();
  if (f == Vector3::zero()) return identity();
  const Vector3 r = Vector3::Cross(up, f);
  // With up parallel to forward, or zero, there is no right vector to build on, so up is dropped
  // and the shortest turn is used.
  if (r.sqrMagnitude() < 1e-12f) return FromToRotation(Vector3::forward(), f);
  const Vector3 right = r.normalized();
  return FromBasis(right, Vector3::Cross(f, right), f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
  const Vector3 a = from.normalized();
  const Vector3 b = to.normalized();
  if (a == Vector3::zero() || b == Vector3::zero()) return identity();
  const float d = Vector3::Dot(a, b);
  if (d >= kSameRotationDot) return identity();
  if (d <= -kSameRotationDot) {
    // Opposite directions: any axis at right angles to them will do.
    Vector3 axis = Vector3::Cross(Vector3::right(), a);
    // The first cross product vanishes when a lies along right, so up serves there.
    if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
    return AngleAxis(180.0f, axis);
  }
  const Vector3 c = Vector3::Cross(a, b);
  // The cross product has length sin and 1 + d is 1 + cos, which normalize to the half-angle form.
  // At 90 degrees both are 1 and become 0.7071. Near 180 degrees both vanish, hence the branch
  // above.
  return Normalize({c.x, c.y, c.z, 1.0f + d});
}

Quaternion Quaternion::Inverse(Quaternion q) {
  const float sqr = Dot(q, q);
  if (sqr <= 0.0f) return identity();
  // Dividing by the squared length makes this a true inverse for a q that is not unit length too.
  return {-q.x / sqr, -q.y / sqr, -q.z / sqr, q.w / sqr};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  // The cap keeps a dot product rounded above 1 out of Acos. Past kSameRotationDot the result is
  // exactly 0, which RotateTowards tests before it divides.
  const float d = Mathf::Min(Mathf::Abs(Dot(a, b)), 1.0f);
  return d > kSameRotationDot ? 0.0f : Mathf::Acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
  float d = Dot(a, b);
  if (d < 0.0f) {
    // The negated b is the same rotation but lies on the shorter arc from a.
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // sinTheta nears zero here and would spoil the weights, while a straight blend hardly differs
  // over so small an arc.
  if (d > 0.9995f) return LerpUnclamped(a, b, t);
  const float theta = Mathf::Acos(Mathf::Min(d, 1.0f));
  const float sinTheta = Mathf::Sin(theta);
  const float wa = Mathf::Sin((1.0f - t) * theta) / sinTheta;
  const float wb = Mathf::Sin(t * theta) / sinTheta;
  return Normalize({a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb});
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
  const float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
  const float wa = 1.0f - t;
  const float wb = t * sign;
  return Normalize({a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb});
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
  const float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  // Ten degrees of a 40-degree gap gives t = 0.25; the cap at 1 stops the turn at the target.
  return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

Quaternion Quaternion::Normalize(Quaternion q) {
  const float length = Mathf::Sqrt(Dot(q, q));
  if (length < 1e-6f) return identity();
  return {q.x / length, q.y / length, q.z / length, q.w / length};
}

Vector3 Quaternion::eulerAngles() const {
  const Quaternion q = normalized();
  // The rotation matrix entries the z-x-y order needs.
  const float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
  const float m02 = 2.0f * (q.x * q.z + q.w * q.y);
  const float m10 = 2.0f * (q.x * q.y + q.w * q.z);
  const float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
  const float m12 = 2.0f * (q.y * q.z - q.w * q.x);
  const float m20 = 2.0f * (q.x * q.z - q.w * q.y);
  const float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
  const float sinX = Mathf::Clamp(-m12, -1.0f, 1.0f);
  const float ex = Mathf::Asin(sinX);
  float ey = 0.0f;
  float ez = 0.0f;
  if (Mathf::Abs(sinX) < 0.99999f) {
    // Both arguments of each Atan2 carry the factor cos x, which is positive here and cancels out.
    ey = Mathf::Atan2(m02, m22);
    ez = Mathf::Atan2(m10, m11);
  } else {
    // Looking straight up or down: y and z turn about the same axis, so all
    // of it goes to y.
    ey = Mathf::Atan2(-m20, m00);
  }
  // Asin yields -90 to 90, so an x angle of -30 comes back as 330.
  return {WrapDegrees(ex * Mathf::Rad2Deg), WrapDegrees(ey * Mathf::Rad2Deg), WrapDegrees(ez * Mathf::Rad2Deg)};
}

}  // namespace platform
