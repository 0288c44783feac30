/*
 * Checks blending and arithmetic on colours, with values a float holds exactly so that they can be
 * compared for equality.
 */
#include "platform/core/Color.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(ColorTest, LerpClampsAndArithmeticIsPerChannel) {
  EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 0.5f), Color(0.5f, 0.5f, 0.5f, 1.0f));
  EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 4.0f), Color::white());
  EXPECT_EQ(Color::LerpUnclamped(Color::black(), Color::white(), 2.0f), Color(2.0f, 2.0f, 2.0f, 1.0f));
  EXPECT_EQ(Color::red() * Color(0.5f, 1.0f, 1.0f, 0.5f), Color(0.5f, 0.0f, 0.0f, 0.5f));
  EXPECT_EQ(Color::white() * 0.5f, Color(0.5f, 0.5f, 0.5f, 0.5f));
  // Alpha is added and subtracted like the other channels: 1 + 1 - 1 gives 1.
  EXPECT_EQ(Color::red() + Color::green() - Color::black(), Color(1.0f, 1.0f, 0.0f, 1.0f));
  EXPECT_EQ(Color().a, 1.0f);
  EXPECT_EQ(Color::clear().a, 0.0f);
}

}  // namespace
}  // namespace platform
