/*
 * Checks the plane helpers of Vector2 against values worked out by hand.
 */
#include "platform/core/Vector2.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(Vector2Test, PlaneHelpers) {
  EXPECT_EQ(Vector2::Perpendicular(Vector2::right()), Vector2::up());
  EXPECT_FLOAT_EQ(Vector2::Angle(Vector2::right(), Vector2::up()), 90.0f);
  EXPECT_EQ(Vector2::MoveTowards(Vector2::zero(), {0.0f, 10.0f}, 4.0f), Vector2(0.0f, 4.0f));
  // The target is 1 away and the step is 4, so the move stops on the target instead of running on
  // to 4.
  EXPECT_EQ(Vector2::MoveTowards(Vector2::zero(), {0.0f, 1.0f}, 4.0f), Vector2(0.0f, 1.0f));
  EXPECT_EQ(Vector2::Lerp(Vector2::zero(), Vector2::one(), 2.0f), Vector2::one());
  EXPECT_FLOAT_EQ(Vector2::ClampMagnitude({6.0f, 8.0f}, 5.0f).magnitude(), 5.0f);
  EXPECT_TRUE(Vector2::Approximately({0.1f + 0.2f, 0.0f}, {0.3f, 0.0f}));
}

}  // namespace
}  // namespace platform
