#pragma once

#include <cstdint>

#include "platform/core/Quaternion.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

namespace platform {

// A seeded PCG32 generator. We carry our own instead of the standard
// distributions because those may give other numbers under another standard
// library version, and replays, tests and balance runs rely on a seed
// producing the same game everywhere.
class RandomSource {
 public:
  static constexpr std::uint32_t kDefaultSeed = 0x4C414E45u;

  explicit RandomSource(std::uint32_t seed = kDefaultSeed) { Seed(seed); }

  void Seed(std::uint32_t seed);
  std::uint32_t NextUInt();

  // Uniform in [minInclusive, maxExclusive); minInclusive when the range is
  // empty.
  int Range(int minInclusive, int maxExclusive);
  // Uniform in [minInclusive, maxInclusive]; both ends can come up.
  float Range(float minInclusive, float maxInclusive);
  // Uniform in [0, 1], both ends included.
  float Value();

  Vector2 InsideUnitCircle();
  Vector3 InsideUnitSphere();
  Vector3 OnUnitSphere();
  Quaternion RotationUniform();

  // Maps the top 24 bits onto [0, 1]: 0 gives exactly 0, all ones exactly 1.
  static float UnitFromBits(std::uint32_t bits);

 private:
  std::uint64_t state_ = 0;
};

// The engine's shared generator. Starts from a fixed seed so runs repeat
// unless the game seeds it.
class Random {
 public:
  static RandomSource& Instance();
  static void InitState(std::uint32_t seed) { Instance().Seed(seed); }

  static std::uint32_t NextUInt() { return Instance().NextUInt(); }
  static int Range(int minInclusive, int maxExclusive) { return Instance().Range(minInclusive, maxExclusive); }
  static float Range(float minInclusive, float maxInclusive) { return Instance().Range(minInclusive, maxInclusive); }
  static float Value() { return Instance().Value(); }
  static Vector2 InsideUnitCircle() { return Instance().InsideUnitCircle(); }
  static Vector3 InsideUnitSphere() { return Instance().InsideUnitSphere(); }
  static Vector3 OnUnitSphere() { return Instance().OnUnitSphere(); }
  static Quaternion RotationUniform() { return Instance().RotationUniform(); }
};

}  // namespace platform
