/*
 * Checks the seeded generator RandomSource: sequences that repeat, the bounds of integer and float
 * ranges, samples of circles, spheres and rotations, and a shared generator that yields the same
 * values. Every test sets its own seed, so the limits on counts and extremes give the same verdict
 * on each run with the same generator. The order of draws matters throughout, since each draw
 * moves the state on.
 */
#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <limits>
#include <vector>

namespace platform {
namespace {

TEST(RandomTest, SameSeedGivesSameSequence) {
  RandomSource a(1234u);
  RandomSource b(1234u);
  RandomSource other(1235u);
  int differences = 0;
  for (int i = 0; i < 100; ++i) {
    const std::uint32_t value = a.NextUInt();
    EXPECT_EQ(value, b.NextUInt());
    // Different streams may agree now and then by chance, so the test asks for more than 90
    // differences in 100 and not for all.
    differences += value != other.NextUInt() ? 1 : 0;
  }
  EXPECT_GT(differences, 90);
}

TEST(RandomTest, ReseedingRestartsTheSequence) {
  RandomSource source(42u);
  // A braced list is evaluated from left to right, so the three draws are stored in sequence
  // order.
  const std::vector<float> first{source.Value(), source.Value(), source.Value()};
  source.Seed(42u);
  EXPECT_EQ((std::vector<float>{source.Value(), source.Value(), source.Value()}), first);
}

// Pins the generator to PCG32 (seed 42, the reference stream): a change here
// changes every seeded run and replay.
TEST(RandomTest, SequenceIsPinned) {
  RandomSource source(42u);
  for (const std::uint32_t expected : {0xC2F57BD6u, 0x6B07C4A9u, 0x72B7B29Bu}) {
    EXPECT_EQ(source.NextUInt(), expected);
  }
}

TEST(RandomTest, IntRangeHitsLowerEndAndExcludesUpperEnd) {
  RandomSource source(7u);
  std::array<int, 6> counts{};
  for (int i = 0; i < 6000; ++i) {
    const int value = source.Range(-2, 4);
    ASSERT_GE(value, -2);
    ASSERT_LT(value, 4);
    // The six values -2 to 3 are shifted into slots 0 to 5. 6000 draws give about 1000 each, and
    // the limits below allow 200 either way.
    ++counts[static_cast<std::size_t>(value + 2)];
  }
  for (const int count : counts) {
    EXPECT_GT(count, 800);
    EXPECT_LT(count, 1200);
  }
}

TEST(RandomTest, EmptyIntRangeGivesMinimum) {
  RandomSource source(7u);
  EXPECT_EQ(source.Range(5, 5), 5);
  // With reversed bounds the first argument is returned, not the smaller one.
  EXPECT_EQ(source.Range(5, 2), 5);
  EXPECT_EQ(source.Range(3, 4), 3);
}

TEST(RandomTest, IntRangeSpanningAllIntsStaysInRange) {
  RandomSource source(9u);
  for (int i = 0; i < 100; ++i) {
    // The width of this range is 4294967295, too large for an int, so it cannot be worked out in
    // signed arithmetic without overflow.
    const int value = source.Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    EXPECT_LT(value, std::numeric_limits<int>::max());
  }
}

TEST(RandomTest, UnitFromBitsReachesBothEnds) {
  EXPECT_EQ(RandomSource::UnitFromBits(0u), 0.0f);
  EXPECT_EQ(RandomSource::UnitFromBits(0xFFFFFFFFu), 1.0f);
  // The lowest eight bits add nothing. The other 24 are as many as a float holds exactly, so the
  // value just below the top must not round up to 1.
  EXPECT_EQ(RandomSource::UnitFromBits(0xFFu), 0.0f);
  EXPECT_LT(RandomSource::UnitFromBits(0xFFFFFEFFu), 1.0f);
  EXPECT_NEAR(RandomSource::UnitFromBits(0x80000000u), 0.5f, 1e-6f);
}

TEST(RandomTest, FloatRangeStaysInsideInclusiveBounds) {
  RandomSource source(11u);
  float lowest = 10.0f;
  float highest = -10.0f;
  for (int i = 0; i < 10000; ++i) {
    const float value = source.Range(0.1f, 0.3f);
    ASSERT_GE(value, 0.1f);
    ASSERT_LE(value, 0.3f);
    lowest = std::min(lowest, value);
    highest = std::max(highest, value);
  }
  // About 50 of the 10000 draws should fall in each outer 0.001 of the 0.2 wide range, so both
  // ends are sure enough to be approached.
  EXPECT_LT(lowest, 0.101f);
  EXPECT_GT(highest, 0.299f);
  EXPECT_EQ(source.Range(2.5f, 2.5f), 2.5f);
  // Reversed float bounds still give a value between them, unlike the integer version, which
  // returns its first argument.
  const float reversed = source.Range(3.0f, 1.0f);
  EXPECT_GE(reversed, 1.0f);
  EXPECT_LE(reversed, 3.0f);
}

TEST(RandomTest, GeometricSamplesHaveTheirShape) {
  RandomSource source(13u);
  for (int i = 0; i < 1000; ++i) {
    EXPECT_LE(source.InsideUnitCircle().sqrMagnitude(), 1.0f);
    EXPECT_LE(source.InsideUnitSphere().sqrMagnitude(), 1.0f);
    EXPECT_NEAR(source.OnUnitSphere().magnitude(), 1.0f, 1e-5f);
    const Quaternion q = source.RotationUniform();
    EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
  }
}

TEST(RandomTest, SharedGeneratorFollowsInitState) {
  Random::InitState(99u);
  const float first = Random::Value();
  const int second = Random::Range(0, 100);
  RandomSource local(99u);
  // The draws must be repeated in the same order and of the same kind, Value and then Range.
  EXPECT_EQ(first, local.Value());
  EXPECT_EQ(second, local.Range(0, 100));
  // The shared state outlasts this test, so it is set back to the default seed for whatever runs
  // next.
  Random::InitState(RandomSource::kDefaultSeed);
}

}  // namespace
}  // namespace platform
