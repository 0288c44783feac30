/*
 * Defines a four-float value type with inline arithmetic usable in constant expressions, leaving
 * root-based and angle operations to be defined elsewhere. All four components are treated alike:
 * w takes part in sums, products, lengths and comparisons, and no perspective divide happens. Code
 * that keeps something other than a coordinate in w must allow for that.
 */
#pragma once

#include "platform/core/Check.h"

namespace platform {

struct Vector4 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 0.0f;

  // Every component starts at zero, w included.
  constexpr Vector4() = default;
  constexpr Vector4(float xValue, float yValue, float zValue, float wValue)
      : x(xValue), y(yValue), z(zValue), w(wValue) {}

  static constexpr Vector4 zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
  static constexpr Vector4 one() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

  // Indices 0 to 3 map to x, y, z and w; the reference lets callers write through it.
  constexpr float& operator[](int i) {
    LH_CHECK(i >= 0 && i < 4);
    return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w));
  }
  constexpr float operator[](int i) const {
    LH_CHECK(i >= 0 && i < 4);
    return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w));
  }

  // Includes w, so (0, 3, 0, 4) gives 25.
  constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
  float magnitude() const;
  // Zero for a vector too short to have a direction.
  Vector4 normalized() const;
  // Changes the vector in place; one too short to have a direction becomes zero.
  void Normalize() { *this = normalized(); }

  constexpr Vector4 operator-() const { return {-x, -y, -z, -w}; }
  constexpr Vector4& operator+=(Vector4 o) { x += o.x; y += o.y; z += o.z; w += o.w; return *this; }
  constexpr Vector4& operator-=(Vector4 o) { x -= o.x; y -= o.y; z -= o.z; w -= o.w; return *this; }
  constexpr Vector4& operator*=(float s) { x *= s; y *= s; z *= s; w *= s; return *this; }
  // Divides w as well. A zero divisor is not caught and gives infinities or NaN.
  constexpr Vector4& operator/=(float s) { x /= s; y /= s; z /= s; w /= s; return *this; }

  friend constexpr Vector4 operator+(Vector4 a, Vector4 b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
  friend constexpr Vector4 operator-(Vector4 a, Vector4 b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
  friend constexpr Vector4 operator*(Vector4 v, float s) { return {v.x * s, v.y * s, v.z * s, v.w * s}; }
  friend constexpr Vector4 operator*(float s, Vector4 v) { return {v.x * s, v.y * s, v.z * s, v.w * s}; }
  friend constexpr Vector4 operator/(Vector4 v, float s) { return {v.x / s, v.y / s, v.z / s, v.w / s}; }
  // Exact on all four components, and a NaN in any of them makes even a vector compared with
  // itself unequal.
  friend constexpr bool operator==(Vector4 a, Vector4 b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
  }

  static constexpr float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  // Multiplies matching components and returns a vector; Dot sums the same products into one
  // number.
  static constexpr Vector4 Scale(Vector4 a, Vector4 b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }
  // Each component is chosen separately, so the result can mix both inputs: (1, 5, 0, 2) and (3,
  // 2, 0, 1) give (1, 2, 0, 1).
  static constexpr Vector4 Min(Vector4 a, Vector4 b) {
    return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z, a.w < b.w ? a.w : b.w};
  }
  static constexpr Vector4 Max(Vector4 a, Vector4 b) {
    return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z, a.w > b.w ? a.w : b.w};
  }
  // With t below 0 or above 1 the result lies outside the segment: from 0 to 4 in one component, t
  // = 1.25 gives 5.
  static constexpr Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t) { return a + (b - a) * t; }
  static constexpr Vector4 Lerp(Vector4 a, Vector4 b, float t) {
    // Limits t to 0 through 1 first, so the result stays between a and b.
    return LerpUnclamped(a, b, t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t));
  }
  static float Distance(Vector4 a, Vector4 b);
  static Vector4 MoveTowards(Vector4 current, Vector4 target, float maxDistanceDelta);
  static Vector4 ClampMagnitude(Vector4 v, float maxLength);
  // Unsigned angle in degrees, 0..180.
  static float Angle(Vector4 from, Vector4 to);
  // The tolerance bounds the distance between the two, not each component's difference.
  static bool Approximately(Vector4 a, Vector4 b, float tolerance = 1e-5f);
};

}  // namespace platform
