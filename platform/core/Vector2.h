/*
 * Defines a two-float value type whose arithmetic is inline and usable in constant expressions,
 * while the operations needing roots or trigonometry are only declared here. Operators return new
 * values and the compound forms change the vector in place. Nothing is cached, so x and y may be
 * written freely.
 */
#pragma once

#include "platform/core/Check.h"

namespace platform {

struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vector2() = default;
  constexpr Vector2(float xValue, float yValue) : x(xValue), y(yValue) {}

  static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
  static constexpr Vector2 one() { return {1.0f, 1.0f}; }
  static constexpr Vector2 up() { return {0.0f, 1.0f}; }
  static constexpr Vector2 down() { return {0.0f, -1.0f}; }
  static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
  static constexpr Vector2 right() { return {1.0f, 0.0f}; }

  // Returns a reference, so v[1] = 3 writes y. The index must be 0 or 1.
  constexpr float& operator[](int i) {
    LH_CHECK(i >= 0 && i < 2);
    return i == 0 ? x : y;
  }
  constexpr float operator[](int i) const {
    LH_CHECK(i >= 0 && i < 2);
    return i == 0 ? x : y;
  }

  // Needs no square root, so prefer it for comparing lengths, against a squared limit: (3, 4)
  // gives 25, to be compared with 5 * 5.
  constexpr float sqrMagnitude() const { return x * x + y * y; }
  float magnitude() const;
  // Zero for a vector too short to have a direction.
  Vector2 normalized() const;
  // A vector too short to normalize becomes zero rather than keeping its value.
  void Normalize() { *this = normalized(); }

  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
  constexpr Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
  constexpr Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
  // The divisor is not checked; dividing by zero gives infinities or NaN.
  constexpr Vector2& operator/=(float s) { x /= s; y /= s; return *this; }

  friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr Vector2 operator*(Vector2 v, float s) { return {v.x * s, v.y * s}; }
  friend constexpr Vector2 operator*(float s, Vector2 v) { return {v.x * s, v.y * s}; }
  friend constexpr Vector2 operator/(Vector2 v, float s) { return {v.x / s, v.y / s}; }
  // Exact comparison, so results of different calculations rarely match; Approximately allows for
  // rounding.
  friend constexpr bool operator==(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }

  // Zero for perpendicular vectors and negative when they point more than 90 degrees apart.
  static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
  // Works per component, so the result may equal neither input: (1, 5) and (3, 2) give (1, 2).
  static constexpr Vector2 Min(Vector2 a, Vector2 b) { return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y}; }
  static constexpr Vector2 Max(Vector2 a, Vector2 b) { return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y}; }
  // Turned 90 degrees counter-clockwise.
  static constexpr Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }
  // Values of t outside 0 to 1 continue along the line: from (0, 0) to (2, 4), t = 1.5 gives (3,
  // 6). Lerp would stop at (2, 4).
  static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
  static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) {
    return LerpUnclamped(a, b, t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t));
  }
  static float Distance(Vector2 a, Vector2 b);
  static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta);
  static Vector2 ClampMagnitude(Vector2 v, float maxLength);
  // Unsigned angle in degrees, 0..180.
  static float Angle(Vector2 from, Vector2 to);
  // Within tolerance per unit of distance; for comparing computed positions.
  static bool Approximately(Vector2 a, Vector2 b, float tolerance = 1e-5f);
};

}  // namespace platform
