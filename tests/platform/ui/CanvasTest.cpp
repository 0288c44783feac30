/*
 * Checks how a canvas derives its scale from the screen size and converts points between the two
 * spaces. The expected numbers correspond to a 1080 by 1920 reference, with the match value
 * choosing between fitting width (0) and height (1).
 */
#include "platform/ui/Canvas.h"

#include <cmath>

#include <gtest/gtest.h>

#include "../render/ScreenSizeScope.h"
#include "support/WorldFixture.h"

namespace {

using platform::Canvas;
using platform::Vector2;

class CanvasTest : public testing_support::WorldFixture {
 protected:
  Canvas& canvas = Create("Canvas").AddComponent<Canvas>();
};

TEST_F(CanvasTest, ScaleFactorBlendsWidthAndHeightFits) {
  const struct {
    Vector2 screen;
    float match;
    float scale;
  } cases[] = {
      {{1080.0f, 1920.0f}, 0.0f, 1.0f},
      {{540.0f, 960.0f}, 0.5f, 0.5f},
      {{1080.0f, 2400.0f}, 0.0f, 1.0f},
      {{1080.0f, 2400.0f}, 1.0f, 1.25f},
      {{1080.0f, 2400.0f}, 0.5f, std::sqrt(1.25f)},
      // A landscape window: one side grows as much as the other shrinks.
      {{1920.0f, 1080.0f}, 0.5f, 1.0f},
  };
  // At 1080 x 2400 the width fit is 1 and the height fit 1.25; halfway is their geometric mean,
  // about 1.118, not the average 1.125.
  for (const auto& c : cases) {
    canvas.matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas.ScaleFactorFor(c.screen), c.scale, 1e-5f) << c.screen.x << "x" << c.screen.y << " " << c.match;
  }
}

TEST_F(CanvasTest, SizeAndPointsFollowTheCurrentScreen) {
  const testing_support::ScreenSizeScope screen(1080, 2400);
  canvas.matchWidthOrHeight = 1.0f;
  EXPECT_FLOAT_EQ(canvas.scaleFactor(), 1.25f);
  // Dividing by the scale: 1080 / 1.25 = 864 and 2400 / 1.25 = 1920.
  EXPECT_TRUE(Vector2::Approximately(canvas.size(), {864.0f, 1920.0f}));
  EXPECT_TRUE(Vector2::Approximately(canvas.ScreenToCanvas({540.0f, 1200.0f}), {432.0f, 960.0f}));
  EXPECT_TRUE(Vector2::Approximately(canvas.CanvasToScreen({432.0f, 960.0f}), {540.0f, 1200.0f}));
}

}  // namespace
