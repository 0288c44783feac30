/*
 * Checks the scalar math helpers against values worked out by hand: stepping, interpolation,
 * clamping, rounding, wrapping, angles and noise. The tests share no state; most are tables or
 * single calls, while the noise tests walk over many sample points to check bounds and smoothness.
 * Float results are mostly compared with a tolerance, and exact comparison is kept for cases where
 * exactness is the point, such as landing on a target.
 */
#include "platform/core/Mathf.h"

#include <gtest/gtest.h>

#include <cmath>

namespace platform {
namespace {

struct MoveCase {
  float current;
  float target;
  float maxDelta;
  float expected;
};

TEST(MathfTest, MoveTowardsStepsByMaxDeltaAndNeverOvershoots) {
  // The step is a size without a sign and the target gives the direction: 5 towards -5 by 4 gives
  // 1. A step larger than the distance left, such as 20 from 0 to 10, stops at the target.
  const MoveCase cases[] = {
      {0.0f, 10.0f, 3.0f, 3.0f},  {0.0f, 10.0f, 20.0f, 10.0f}, {5.0f, -5.0f, 4.0f, 1.0f},
      {5.0f, 5.0f, 1.0f, 5.0f},   {9.5f, 10.0f, 0.75f, 10.0f}, {-1.0f, -3.0f, 2.0f, -3.0f},
  };
  for (const MoveCase& c : cases) {
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(c.current, c.target, c.maxDelta), c.expected)
        << c.current << " -> " << c.target << " by " << c.maxDelta;
  }
}

TEST(MathfTest, RepeatedMoveTowardsLandsExactlyOnTarget) {
  float value = 0.0f;
  // The value goes 0.3, 0.6, 0.9, and the fourth step is cut short at 1 instead of reaching 1.2.
  // The remaining passes show that it then stays there.
  for (int i = 0; i < 100; ++i) {
    value = Mathf::MoveTowards(value, 1.0f, 0.3f);
    ASSERT_LE(value, 1.0f);
  }
  EXPECT_EQ(value, 1.0f);
}

TEST(MathfTest, LerpClampsParameterButLerpUnclampedExtrapolates) {
  EXPECT_FLOAT_EQ(Mathf::Lerp(2.0f, 4.0f, 0.5f), 3.0f);
  EXPECT_FLOAT_EQ(Mathf::Lerp(2.0f, 4.0f, -1.0f), 2.0f);
  EXPECT_FLOAT_EQ(Mathf::Lerp(2.0f, 4.0f, 2.0f), 4.0f);
  // Without the clamp the parameter carries past the end: 2 + (4 - 2) * 2 = 6.
  EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(2.0f, 4.0f, 2.0f), 6.0f);
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 9.0f), 1.0f);
  // Equal ends leave no span to divide by, and the result is 0 rather than NaN.
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(2.0f, 2.0f, 2.0f), 0.0f);
}

TEST(MathfTest, ClampAndSign) {
  EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
  EXPECT_EQ(Mathf::Clamp(-5, 0, 3), 0);
  EXPECT_FLOAT_EQ(Mathf::Clamp01(1.5f), 1.0f);
  // Zero counts as positive, so the sign is never 0 here.
  EXPECT_FLOAT_EQ(Mathf::Sign(0.0f), 1.0f);
  EXPECT_FLOAT_EQ(Mathf::Sign(-0.1f), -1.0f);
}

TEST(MathfTest, RoundToIntSendsTiesToEven) {
  // A tie goes to the even neighbour: 0.5 to 0 and 2.5 to 2, but 1.5 to 2 and 3.5 to 4. Adding a
  // half and rounding down would turn 2.5 into 3.
  const struct {
    float value;
    int expected;
  } cases[] = {{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {3.5f, 4}, {-0.5f, 0}, {-1.5f, -2},
               {-2.5f, -2}, {2.4f, 2}, {2.6f, 3}, {-2.6f, -3}, {7.0f, 7}};
  for (const auto& c : cases) EXPECT_EQ(Mathf::RoundToInt(c.value), c.expected) << c.value;
  EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
  EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
}

TEST(MathfTest, RepeatAndPingPong) {
  EXPECT_FLOAT_EQ(Mathf::Repeat(7.0f, 3.0f), 1.0f);
  // A plain remainder would keep the sign and give -1; the wrapped result is -1 + 3 = 2.
  EXPECT_FLOAT_EQ(Mathf::Repeat(-1.0f, 3.0f), 2.0f);
  EXPECT_FLOAT_EQ(Mathf::PingPong(1.0f, 3.0f), 1.0f);
  // The value climbs to 3 and comes back down, so 4 lies one past the top and gives 3 - 1 = 2, and
  // 6 is a full period.
  EXPECT_FLOAT_EQ(Mathf::PingPong(4.0f, 3.0f), 2.0f);
  EXPECT_FLOAT_EQ(Mathf::PingPong(6.0f, 3.0f), 0.0f);
}

TEST(MathfTest, AnglesWrapTheShortWay) {
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350.0f, 10.0f), 20.0f);
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10.0f, 350.0f), -20.0f);
  // 540 - 360 = 180, and a half turn comes out as +180, not -180.
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0.0f, 540.0f), 180.0f);
  // The result is not wrapped: 350 + 20 * 0.5 = 360, not 0.
  EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
  EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
  // Once the target is within reach the target itself is returned, 10 and not 370.
  EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 90.0f), 10.0f);
}

TEST(MathfTest, SmoothStepEasesAndClamps) {
  EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.5f), 5.0f);
  // A straight line would give 1 here, so a smaller value shows the slow start.
  EXPECT_LT(Mathf::SmoothStep(0.0f, 10.0f, 0.1f), 1.0f);
  EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 3.0f), 10.0f);
}

TEST(MathfTest, ApproximatelyToleratesRoundingOnly) {
  EXPECT_TRUE(Mathf::Approximately(0.1f + 0.2f, 0.3f));
  // Floats near 1000 are about 0.00006 apart, so these two differ by only a couple of steps.
  EXPECT_TRUE(Mathf::Approximately(1000.0f, 1000.0001f));
  EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
}

TEST(MathfTest, PerlinNoiseIsDeterministicBoundedAndHalfOnLattice) {
  for (int i = -4; i <= 4; ++i) {
    for (int j = -4; j <= 4; ++j) {
      // Gradient noise is zero at whole-number points, which is the middle of a 0 to 1 range;
      // negative coordinates must follow the same rule.
      EXPECT_FLOAT_EQ(Mathf::PerlinNoise(static_cast<float>(i), static_cast<float>(j)), 0.5f);
    }
  }
  float lowest = 1.0f;
  float highest = 0.0f;
  for (int i = 0; i < 200; ++i) {
    for (int j = 0; j < 200; ++j) {
      // Fractional steps spread the samples between the whole-number points, where the noise would
      // only ever be 0.5.
      const float x = i * 0.137f - 10.0f;
      const float y = j * 0.093f + 3.0f;
      const float n = Mathf::PerlinNoise(x, y);
      ASSERT_GE(n, 0.0f);
      ASSERT_LE(n, 1.0f);
      ASSERT_EQ(n, Mathf::PerlinNoise(x, y));
      lowest = Mathf::Min(lowest, n);
      highest = Mathf::Max(highest, n);
    }
  }
  // Actually varies rather than sitting near 0.5.
  EXPECT_LT(lowest, 0.25f);
  EXPECT_GT(highest, 0.75f);
}

TEST(MathfTest, PerlinNoiseIsContinuous) {
  constexpr float kStep = 0.001f;
  for (int i = 0; i < 5000; ++i) {
    const float x = i * 0.0173f - 20.0f;
    const float y = i * 0.0031f;
    // A change below 0.01 over a step of 0.001 limits the slope to about 10, so a jump at a cell
    // border would fail.
    EXPECT_LT(std::fabs(Mathf::PerlinNoise(x + kStep, y) - Mathf::PerlinNoise(x, y)), 0.01f) << x;
    EXPECT_LT(std::fabs(Mathf::PerlinNoise(x, y + kStep) - Mathf::PerlinNoise(x, y)), 0.01f) << y;
  }
  EXPECT_EQ(Mathf::PerlinNoise1D(2.3f), Mathf::PerlinNoise(2.3f, 0.0f));
}

}  // namespace
}  // namespace platform
