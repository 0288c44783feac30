/*
 * Checks how anchors, pivot, anchored position and size delta become rectangles, against figures
 * worked out by hand. The fixture builds one canvas, Widget hangs children under it or under one
 * another, and the tests read screen, canvas or local rectangles back. Later tests add scale,
 * rotation, a smaller screen and the way back from a screen point to a position. No layout step is
 * called: a changed field shows in the next read.
 */
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

#include "../render/ScreenSizeScope.h"
#include "platform/ui/Canvas.h"
#include "support/WorldFixture.h"

namespace {

using platform::Rect;
using platform::RectTransform;
using platform::Vector2;

// The tolerance is absolute, and a mismatch does not stop the later checks, so one failure shows
// each wrong field.
void ExpectRectNear(Rect actual, Rect expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.width, expected.width, 1e-3f);
  EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

// A canvas at the reference size of 1080 x 1920, so canvas units and
// screen pixels agree unless a test changes the screen.
class RectTransformTest : public testing_support::WorldFixture {
 protected:
  RectTransformTest() {
    platform::GameObject& root = Create("Canvas");
    root.AddComponent<platform::Canvas>();
    canvasRect = &root.AddComponent<RectTransform>();
  }

  RectTransform& Widget(RectTransform& parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                        Vector2 anchoredPosition, Vector2 sizeDelta) {
    RectTransform& widget = scene().CreateObject("Widget", &parent.transform()).AddComponent<RectTransform>();
    widget.anchorMin = anchorMin;
    widget.anchorMax = anchorMax;
    widget.pivot = pivot;
    widget.anchoredPosition = anchoredPosition;
    widget.sizeDelta = sizeDelta;
    return widget;
  }

  RectTransform* canvasRect = nullptr;
};

TEST_F(RectTransformTest, CanvasObjectFillsTheCanvas) {
  ExpectRectNear(canvasRect->ScreenRect(), {0.0f, 0.0f, 1080.0f, 1920.0f});
  ExpectRectNear(canvasRect->rect(), {-540.0f, -960.0f, 1080.0f, 1920.0f});
}

TEST_F(RectTransformTest, AnchorsPivotAndSizePlaceTheWidget) {
  // The anchors mark out a span of the parent, sizeDelta is added to its size, and the pivot sits
  // at its own fraction of the span plus anchoredPosition. For "centred, moved" the span is the
  // point (540, 960), the pivot lands at (570, 900), and taking off half of 200 x 100 gives (470,
  // 850). For "stretched with margins" a delta of -40 leaves 1040 x 1880, inset by 20 on each
  // side.
  const struct {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect screen;
  } cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {200.0f, 100.0f}, {440.0f, 910.0f, 200.0f, 100.0f}},
      {"centred, moved", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {30.0f, -60.0f}, {200.0f, 100.0f},
       {470.0f, 850.0f, 200.0f, 100.0f}},
      {"pivot at its top-left", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 1.0f}, {0.0f, 0.0f}, {100.0f, 100.0f},
       {540.0f, 860.0f, 100.0f, 100.0f}},
      {"bottom-left corner", {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {10.0f, 20.0f}, {100.0f, 50.0f},
       {10.0f, 20.0f, 100.0f, 50.0f}},
      {"top-right corner", {1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}, {-10.0f, -10.0f}, {100.0f, 50.0f},
       {970.0f, 1860.0f, 100.0f, 50.0f}},
      {"stretched", {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f, 1080.0f, 1920.0f}},
      {"stretched with margins", {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {-40.0f, -40.0f},
       {20.0f, 20.0f, 1040.0f, 1880.0f}},
      {"top bar", {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, 0.0f}, {0.0f, 200.0f}, {0.0f, 1720.0f, 1080.0f, 200.0f}},
      {"right half, shifted", {0.5f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.5f}, {15.0f, 0.0f}, {0.0f, 0.0f},
       {555.0f, 0.0f, 540.0f, 1920.0f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const RectTransform& widget = Widget(*canvasRect, c.anchorMin, c.anchorMax, c.pivot, c.anchoredPosition, c.sizeDelta);
    ExpectRectNear(widget.ScreenRect(), c.screen);
    EXPECT_NEAR(widget.size().x, c.screen.width, 1e-3f);
    // rect() is measured from the pivot: with pivot x at 1 and a width of 100, its left edge is at
    // -100.
    EXPECT_NEAR(widget.rect().x, -c.pivot.x * c.screen.width, 1e-3f);
  }
}

TEST_F(RectTransformTest, ChildIsLaidOutInItsParentsRect) {
  RectTransform& panel = Widget(*canvasRect, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200.0f, 100.0f});
  const RectTransform& filling = Widget(panel, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {}, {0.0f, 0.0f});
  // Anchored to the middle of the panel's right edge, (640, 960): 10 to the right gives x 650, and
  // half of the height 50 below gives y 935.
  const RectTransform& badge = Widget(panel, {1.0f, 0.5f}, {1.0f, 0.5f}, {0.0f, 0.5f}, {10.0f, 0.0f}, {50.0f, 50.0f});
  ExpectRectNear(filling.ScreenRect(), {440.0f, 910.0f, 200.0f, 100.0f});
  ExpectRectNear(badge.ScreenRect(), {650.0f, 935.0f, 50.0f, 50.0f});

  // Only the parent moves; the badge must follow with its own fields untouched.
  panel.anchoredPosition = {100.0f, 0.0f};
  ExpectRectNear(badge.ScreenRect(), {750.0f, 935.0f, 50.0f, 50.0f});
}

TEST_F(RectTransformTest, TransformScaleAndRotationActAboutThePivot) {
  RectTransform& panel = Widget(*canvasRect, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {}, {200.0f, 100.0f});
  const RectTransform& child = Widget(panel, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {}, {0.0f, 0.0f});
  // The pivot is the panel's bottom-left corner at (540, 960), so that corner stays put while 200
  // x 100 becomes 400 x 50. The stretched child inherits the same scale.
  panel.transform().SetLocalScale({2.0f, 0.5f, 1.0f});
  ExpectRectNear(panel.ScreenRect(), {540.0f, 960.0f, 400.0f, 50.0f});
  ExpectRectNear(child.ScreenRect(), {540.0f, 960.0f, 400.0f, 50.0f});
  // Layout itself stays in unscaled units.
  EXPECT_EQ(panel.size(), Vector2(200.0f, 100.0f));

  // Scale returns to 1 so the turn is seen alone. A quarter turn counter-clockwise points the
  // width of 200 up and the height of 100 left, so the bounds start at x = 540 - 100 = 440.
  panel.transform().SetLocalScale({1.0f, 1.0f, 1.0f});
  panel.transform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
  ExpectRectNear(panel.ScreenRect(), {440.0f, 960.0f, 100.0f, 200.0f});
}

TEST_F(RectTransformTest, ScreenPixelsFollowTheCanvasScale) {
  // Half the reference size both ways, so a canvas unit is half a pixel: ScreenRect halves, while
  // CanvasRect keeps the authored numbers.
  const testing_support::ScreenSizeScope screen(540, 960);
  const RectTransform& widget = Widget(*canvasRect, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {100.0f, 200.0f},
                                       {300.0f, 400.0f});
  ExpectRectNear(widget.ScreenRect(), {50.0f, 100.0f, 150.0f, 200.0f});
  ExpectRectNear(widget.CanvasRect(), {100.0f, 200.0f, 300.0f, 400.0f});
  // The corners run bottom-left, top-left, top-right, bottom-right, in screen pixels.
  const auto corners = widget.GetWorldCorners();
  EXPECT_TRUE(platform::Vector3::Approximately(corners[0], {50.0f, 100.0f, 0.0f}));
  EXPECT_TRUE(platform::Vector3::Approximately(corners[1], {50.0f, 300.0f, 0.0f}));
  EXPECT_TRUE(platform::Vector3::Approximately(corners[2], {200.0f, 300.0f, 0.0f}));
  EXPECT_TRUE(platform::Vector3::Approximately(corners[3], {200.0f, 100.0f, 0.0f}));
}

TEST_F(RectTransformTest, ContainsScreenPointHonoursRotationAndZeroScale) {
  // The bar covers x 340 to 740 and y 950 to 970; after the quarter turn it covers x 530 to 550
  // and y 760 to 1160, so the two probe points swap answers.
  RectTransform& bar = Widget(*canvasRect, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {400.0f, 20.0f});
  EXPECT_TRUE(bar.ContainsScreenPoint({700.0f, 960.0f}));
  EXPECT_FALSE(bar.ContainsScreenPoint({540.0f, 1100.0f}));

  bar.transform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
  EXPECT_FALSE(bar.ContainsScreenPoint({700.0f, 960.0f}));
  EXPECT_TRUE(bar.ContainsScreenPoint({540.0f, 1100.0f}));

  // Zero width scale leaves no way back from screen to local space, so even the pivot's own point
  // is a miss and the conversion returns no value.
  bar.transform().SetLocalScale({0.0f, 1.0f, 1.0f});
  EXPECT_FALSE(bar.ContainsScreenPoint({540.0f, 960.0f}));
  EXPECT_FALSE(bar.ScreenToLocalPoint({540.0f, 960.0f}).has_value());
}

TEST_F(RectTransformTest, WidgetUnderAPlainObjectUsesTheCanvasAbove) {
  platform::GameObject& group = scene().CreateObject("Group", &canvasRect->transform());
  RectTransform& widget = scene().CreateObject("Widget", &group.transform()).AddComponent<RectTransform>();
  widget.anchorMin = {0.0f, 0.0f};
  widget.anchorMax = {1.0f, 0.0f};
  widget.pivot = {0.5f, 0.0f};
  widget.sizeDelta = {0.0f, 120.0f};
  ExpectRectNear(widget.ScreenRect(), {0.0f, 0.0f, 1080.0f, 120.0f});
}

// Three levels deep, stretched, scaled and turned on the way: the pivot of
// a zero-size marker lands on the screen point asked for, wherever the walk
// down the hierarchy has to work each level's rectangle out.
TEST_F(RectTransformTest, APivotSetOnScreenLandsThereThroughNestedStretchedWidgets) {
  RectTransform& panel = Widget(*canvasRect, {0.1f, 0.2f}, {0.9f, 0.6f}, {0.3f, 0.4f}, {20.0f, -15.0f}, {-40.0f, 10.0f});
  RectTransform& inner = Widget(panel, {0.0f, 0.5f}, {1.0f, 0.5f}, {0.5f, 0.5f}, {5.0f, 30.0f}, {-100.0f, 300.0f});
  inner.transform().SetLocalScale({2.0f, 0.5f, 1.0f});
  inner.transform().SetLocalEulerAngles({0.0f, 0.0f, 30.0f});
  // With equal anchors and no size the marker's rectangle shrinks to its pivot, so the x and y of
  // ScreenRect can be compared with the requested point directly.
  RectTransform& marker = Widget(inner, {0.25f, 0.75f}, {0.25f, 0.75f}, {0.5f, 0.5f}, {}, {0.0f, 0.0f});

  for (const Vector2 point : {Vector2{540.0f, 960.0f}, Vector2{100.0f, 1700.0f}, Vector2{1000.0f, 250.0f}}) {
    marker.SetPivotOnScreen(point);
    const Rect onScreen = marker.ScreenRect();
    EXPECT_NEAR(onScreen.x, point.x, 1e-2f);
    EXPECT_NEAR(onScreen.y, point.y, 1e-2f);
  }

  // A flattened ancestor has no inverse: the marker stays where it was.
  const Vector2 before = marker.anchoredPosition;
  inner.transform().SetLocalScale({0.0f, 1.0f, 1.0f});
  marker.SetPivotOnScreen({300.0f, 300.0f});
  EXPECT_EQ(marker.anchoredPosition, before);
}

}  // namespace
