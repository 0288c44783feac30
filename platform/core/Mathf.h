#pragma once

#include <cmath>
#include <limits>

namespace platform {

// Scalar helpers with the engine's conventions: angles in degrees, Lerp
// clamps its parameter, rounding ties go to the even neighbour.
struct Mathf {
  static constexpr float PI = 3.14159265358979323846f;
  static constexpr float Deg2Rad = PI / 180.0f;
  static constexpr float Rad2Deg = 180.0f / PI;
  // The smallest positive float, as engines define it; use a tolerance of
  // your own for "close to zero" checks on computed values.
  static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
  static constexpr float Infinity = std::numeric_limits<float>::infinity();

  static constexpr float Abs(float v) { return v < 0.0f ? -v : v; }
  static constexpr int Abs(int v) { return v < 0 ? -v : v; }
  static constexpr float Min(float a, float b) { return a < b ? a : b; }
  static constexpr int Min(int a, int b) { return a < b ? a : b; }
  static constexpr float Max(float a, float b) { return a > b ? a : b; }
  static constexpr int Max(int a, int b) { return a > b ? a : b; }
  // 1 for zero, so a stopped value still has a direction.
  static constexpr float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }

  static constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
  static constexpr int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
  static constexpr float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }

  static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
  static constexpr float Lerp(float a, float b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }
  // 0 when a == b, so a degenerate range never divides by zero.
  static constexpr float InverseLerp(float a, float b, float value) {
    return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
  }
  static constexpr float MoveTowards(float current, float target, float maxDelta) {
    return Abs(target - current) <= maxDelta ? target : current + Sign(target - current) * maxDelta;
  }
  static constexpr float SmoothStep(float from, float to, float t) {
    const float c = Clamp01(t);
    const float s = c * c * (3.0f - 2.0f * c);
    return to * s + from * (1.0f - s);
  }

  static float Sqrt(float v) { return std::sqrt(v); }
  static float Sin(float radians) { return std::sin(radians); }
  static float Cos(float radians) { return std::cos(radians); }
  static float Tan(float radians) { return std::tan(radians); }
  static float Asin(float v) { return std::asin(v); }
  static float Acos(float v) { return std::acos(v); }
  static float Atan2(float y, float x) { return std::atan2(y, x); }
  static float Pow(float v, float p) { return std::pow(v, p); }
  static float Exp(float v) { return std::exp(v); }
  static float Floor(float v) { return std::floor(v); }
  static float Ceil(float v) { return std::ceil(v); }
  static int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
  static int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
  // Ties go to the even neighbour (2.5 -> 2, 3.5 -> 4), as .NET rounds.
  static float Round(float v);
  static int RoundToInt(float v) { return static_cast<int>(Round(v)); }

  // True when a and b differ by no more than float noise at their scale.
  static bool Approximately(float a, float b);

  // Wraps t into [0, length).
  static float Repeat(float t, float length);
  // Moves t back and forth between 0 and length.
  static float PingPong(float t, float length);
  // Shortest signed difference between two angles, in (-180, 180].
  static float DeltaAngle(float current, float target);
  static float LerpAngle(float a, float b, float t);
  static float MoveTowardsAngle(float current, float target, float maxDelta);

  // Smooth gradient noise, about 0..1, exactly 0.5 on integer lattice points.
  // Built from a fixed table, so the same inputs give the same terrain on
  // every machine.
  static float PerlinNoise(float x, float y);
  static float PerlinNoise1D(float x) { return PerlinNoise(x, 0.0f); }
};

}  // namespace platform
