/*
 * Implements the rounding, wrapping, angle and noise helpers. The angle functions all rest on
 * Repeat, through DeltaAngle, so they turn the short way round. The noise blends gradients picked
 * by a table that is computed at compile time from a constant seed.
 */
#include "platform/core/Mathf.h"

#include <array>
#include <cstdint>

namespace platform {

namespace {

// The lattice hash: 0..255 shuffled by a fixed-seed Fisher-Yates, doubled so
// a corner lookup never needs a wrap.
constexpr std::array<std::uint8_t, 512> MakePermutation() {
  std::array<std::uint8_t, 256> p{};
  for (int i = 0; i < 256; ++i) p[i] = static_cast<std::uint8_t>(i);
  // The seed must not be zero, as these shifts and xors would then yield zero for ever.
  std::uint32_t state = 0x9E3779B9u;
  for (int i = 255; i > 0; --i) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    const int j = static_cast<int>(state % static_cast<std::uint32_t>(i + 1));
    const std::uint8_t t = p[i];
    p[i] = p[j];
    p[j] = t;
  }
  std::array<std::uint8_t, 512> doubled{};
  for (int i = 0; i < 512; ++i) doubled[i] = p[i & 255];
  return doubled;
}

constexpr std::array<std::uint8_t, 512> kPermutation = MakePermutation();

// Runs from 0 to 1 with zero slope at both ends, so neighbouring noise cells join without a
// visible crease.
float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

// Eight gradients: the diagonals and the axes.
float Gradient(std::uint8_t hash, float x, float y) {
  switch (hash & 7) {
    case 0: return x + y;
    case 1: return -x + y;
    case 2: return x - y;
    case 3: return -x - y;
    case 4: return x;
    case 5: return -x;
    case 6: return y;
    default: return -y;
  }
}

}  // namespace

float Mathf::Round(float v) {
  const float lower = std::floor(v);
  const float fraction = v - lower;
  if (fraction < 0.5f) return lower;
  if (fraction > 0.5f) return lower + 1.0f;
  // An exact tie picks the even side: 2.5 has lower 2 and stays 2, while -2.5 has lower -3 and
  // goes up to -2.
  return std::fmod(lower, 2.0f) == 0.0f ? lower : lower + 1.0f;
}

bool Mathf::Approximately(float a, float b) {
  // The tolerance grows with the larger value. The Epsilon term keeps it above zero, without which
  // 0 and 0 would fail the strict comparison.
  return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
}

float Mathf::Repeat(float t, float length) {
  // Floor makes negative input wrap upwards: -30 with length 360 gives -30 + 360 = 330. The clamp
  // catches rounding error at the edges.
  return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float Mathf::PingPong(float t, float length) {
  const float wrapped = Repeat(t, length * 2.0f);
  // For t = 5 and length 3, wrapped is 5 and the result is 3 - 2 = 1, on the way back down.
  return length - Abs(wrapped - length);
}

float Mathf::DeltaAngle(float current, float target) {
  // From 350 to 10 the difference -340 wraps to 20; from 10 to 350 it is 340, which becomes -20
  // below.
  float delta = Repeat(target - current, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}

float Mathf::LerpAngle(float a, float b, float t) {
  // The result is not wrapped: halfway from 350 to 10 is 360.
  return a + DeltaAngle(a, b) * Clamp01(t);
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
  const float delta = DeltaAngle(current, target);
  // Within reach, the target is returned exactly as given, which may be a full turn away from
  // current + delta.
  if (-maxDelta < delta && delta < maxDelta) return target;
  return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::PerlinNoise(float x, float y) {
  const float fx = std::floor(x);
  const float fy = std::floor(y);
  // The mask also maps negative cells into the table, -1 to 255, so the pattern repeats every 256
  // units.
  const int xi = static_cast<int>(fx) & 255;
  const int yi = static_cast<int>(fy) & 255;
  const float dx = x - fx;
  const float dy = y - fy;
  const float u = Fade(dx);
  const float v = Fade(dy);
  const auto& p = kPermutation;
  // At most 255 + 255 = 510, so the a + 1 and b + 1 lookups below end at 511, the table's last
  // entry.
  const int a = p[xi] + yi;
  const int b = p[xi + 1] + yi;
  const float bottom = LerpUnclamped(Gradient(p[a], dx, dy), Gradient(p[b], dx - 1.0f, dy), u);
  const float top = LerpUnclamped(Gradient(p[a + 1], dx, dy - 1.0f), Gradient(p[b + 1], dx - 1.0f, dy - 1.0f), u);
  const float noise = LerpUnclamped(bottom, top, v);
  return Clamp01(0.5f + 0.5f * noise);
}

}  // namespace platform
