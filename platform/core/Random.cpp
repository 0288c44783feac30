/*
 * Turns one 64-bit state into repeatable integers, floats, points and rotations. Each draw goes
 * through NextUInt, which advances the state, so the results depend on the seed and on the order
 * and number of earlier draws. Adding, dropping or reordering a draw shifts all that follow it.
 */
#include "platform/core/Random.h"

#include "platform/core/Mathf.h"

namespace platform {

namespace {

constexpr std::uint64_t kMultiplier = 6364136223846793005ull;
// The stream selector; any odd number works, this one is PCG's reference.
constexpr std::uint64_t kIncrement = 1442695040888963407ull;

}  // namespace

// Clearing the state first makes a reseed independent of earlier draws. The last step mixes the
// seed through the multiplier before any output is taken from it.
void RandomSource::Seed(std::uint32_t seed) {
  state_ = 0;
  NextUInt();
  state_ += seed;
  NextUInt();
}

std::uint32_t RandomSource::NextUInt() {
  const std::uint64_t old = state_;
  state_ = old * kMultiplier + kIncrement;
  const auto xorShifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
  const auto rotation = static_cast<std::uint32_t>(old >> 59u);
  // Rotates right by the top five bits of the old state. The mask turns a left shift of 32,
  // undefined for this type, into 0 when the rotation is 0.
  return (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
}

int RandomSource::Range(int minInclusive, int maxExclusive) {
  // An empty range returns without a draw, so the sequence does not move.
  if (maxExclusive <= minInclusive) return minInclusive;
  // The subtraction is done in 64 bits because the span of two ints can exceed the int range.
  const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  // Rejecting the short last block keeps every value equally likely.
  const std::uint32_t threshold = (0u - span) % span;
  // For a span of 10 the threshold is 6: dropping 0 to 5 leaves 4294967290 values, a multiple of
  // 10.
  std::uint32_t bits = NextUInt();
  while (bits < threshold) bits = NextUInt();
  return static_cast<int>(static_cast<std::int64_t>(minInclusive) + bits % span);
}

float RandomSource::Range(float minInclusive, float maxInclusive) {
  const float t = Value();
  // Weighted this way both ends come out exactly.
  const float value = minInclusive * (1.0f - t) + maxInclusive * t;
  // The bounds may come in either order, so they are sorted before the clamp that trims rounding.
  const float lo = Mathf::Min(minInclusive, maxInclusive);
  const float hi = Mathf::Max(minInclusive, maxInclusive);
  return Mathf::Clamp(value, lo, hi);
}

float RandomSource::Value() { return UnitFromBits(NextUInt()); }

float RandomSource::UnitFromBits(std::uint32_t bits) {
  return static_cast<float>(bits >> 8u) / 16777215.0f;
}

Vector2 RandomSource::InsideUnitCircle() {
  while (true) {
    // Braces evaluate left to right, so x is drawn before y under any compiler. Points outside the
    // circle are redrawn, so the number of draws varies.
    const Vector2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (p.sqrMagnitude() <= 1.0f) return p;
  }
}

Vector3 RandomSource::InsideUnitSphere() {
  while (true) {
    const Vector3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (p.sqrMagnitude() <= 1.0f) return p;
  }
}

Vector3 RandomSource::OnUnitSphere() {
  // Uniform height and longitude give a uniform point on the sphere.
  const float z = Range(-1.0f, 1.0f);
  const float longitude = Value() * 2.0f * Mathf::PI;
  const float radius = Mathf::Sqrt(Mathf::Max(0.0f, 1.0f - z * z));
  return Vector3{radius * Mathf::Cos(longitude), radius * Mathf::Sin(longitude), z}.normalized();
}

Quaternion RandomSource::RotationUniform() {
  // Shoemake's method: uniform over all rotations.
  const float u1 = Value();
  const float a = Value() * 2.0f * Mathf::PI;
  const float b = Value() * 2.0f * Mathf::PI;
  const float s1 = Mathf::Sqrt(1.0f - u1);
  const float s2 = Mathf::Sqrt(u1);
  return Quaternion::Normalize({s1 * Mathf::Sin(a), s1 * Mathf::Cos(a), s2 * Mathf::Sin(b), s2 * Mathf::Cos(b)});
}

RandomSource& Random::Instance() {
  static RandomSource source;
  return source;
}

}  // namespace platform
