/*
 * Checks a rectangle given by its lower corner and size: the edges and center derived from them,
 * and how points and other rectangles on its border are treated.
 */
#include "platform/core/Rect.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(RectTest, EdgesAndCenter) {
  const Rect r{1.0f, 2.0f, 4.0f, 6.0f};
  EXPECT_FLOAT_EQ(r.xMax(), 5.0f);
  EXPECT_FLOAT_EQ(r.yMax(), 8.0f);
  // Half the size is added to the corner: 1 + 4 / 2 = 3 and 2 + 6 / 2 = 5.
  EXPECT_EQ(r.center(), Vector2(3.0f, 5.0f));
  EXPECT_EQ(r.position(), Vector2(1.0f, 2.0f));
  EXPECT_EQ(r.size(), Vector2(4.0f, 6.0f));
  EXPECT_EQ(Rect::MinMaxRect(1.0f, 2.0f, 5.0f, 8.0f), r);
}

TEST(RectTest, ContainsTakesLowerEdgesOnly) {
  const Rect r{0.0f, 0.0f, 2.0f, 2.0f};
  const struct {
    Vector2 point;
    // Lower edges belong to the rectangle and upper ones do not, so of two rectangles side by side
    // only one holds a point on the shared edge.
    bool inside;
  } cases[] = {{{1.0f, 1.0f}, true},  {{0.0f, 0.0f}, true},  {{2.0f, 1.0f}, false},
               {{1.0f, 2.0f}, false}, {{-0.1f, 1.0f}, false}, {{1.999f, 1.999f}, true}};
  for (const auto& c : cases) EXPECT_EQ(r.Contains(c.point), c.inside) << c.point.x << "," << c.point.y;
}

TEST(RectTest, OverlapsNeedsSharedArea) {
  const Rect r{0.0f, 0.0f, 2.0f, 2.0f};
  EXPECT_TRUE(r.Overlaps({1.0f, 1.0f, 2.0f, 2.0f}));
  EXPECT_TRUE(r.Overlaps({0.5f, 0.5f, 0.5f, 0.5f}));
  // Touching along x = 2 shares an edge but no area.
  EXPECT_FALSE(r.Overlaps({2.0f, 0.0f, 1.0f, 1.0f}));
  EXPECT_FALSE(r.Overlaps({0.0f, 3.0f, 1.0f, 1.0f}));
}

}  // namespace
}  // namespace platform
