// Interface elements kept over points of the field.
#include "game/presentation/ScreenPlacement.h"

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "support/WorldFixture.h"

namespace {

using platform::Vector2;
using platform::Vector3;

// Sets up a camera looking down at the field and a box nested in a panel on a canvas, the element
// that the tests move.
class ScreenPlacementTest : public testing_support::WorldFixture {
 protected:
  ScreenPlacementTest() {
    platform::GameObject& eye = Create("Camera");
    eye.transform().SetPosition({0.0f, 10.0f, -8.0f});
    eye.transform().LookAt({0.0f, 0.0f, 4.0f});
    camera = &eye.AddComponent<platform::Camera>();
    platform::GameObject& canvas = Create("Canvas");
    canvas.AddComponent<platform::Canvas>();
    // A parent off the canvas's middle, so the anchors and the parent's own
    // place both count.
    platform::GameObject& panel = Create("Panel");
    panel.transform().SetParent(&canvas.transform());
    auto& panelRect = panel.AddComponent<platform::RectTransform>();
    // Covers 10 to 60 percent of the canvas width and 20 to 90 percent of its height. With a zero
    // sizeDelta the panel is exactly the area between its anchors.
    panelRect.anchorMin = {0.1f, 0.2f};
    panelRect.anchorMax = {0.6f, 0.9f};
    panelRect.sizeDelta = {0, 0};
    platform::GameObject& box = Create("Box");
    box.transform().SetParent(&panel.transform());
    rect = &box.AddComponent<platform::RectTransform>();
    // Both anchors sit in one corner of the panel, at 0.6 of the canvas width and 0.2 of its
    // height, so sizeDelta alone gives the box its size.
    rect->anchorMin = rect->anchorMax = {1.0f, 0.0f};
    rect->sizeDelta = {120, 40};
  }
  // The screen size is static and outlives the fixture, so it is put back for the tests that
  // follow.
  ~ScreenPlacementTest() override { platform::Screen::SetSize(platform::Screen::kDefaultWidth, platform::Screen::kDefaultHeight); }

  platform::Camera* camera = nullptr;
  platform::RectTransform* rect = nullptr;
};

TEST_F(ScreenPlacementTest, TheElementsMiddleLandsOnTheScreenPointOfTheFieldPoint) {
  // The first point is the one the camera looks at; the others lie off to the sides, nearer,
  // farther and above the ground.
  const Vector3 points[] = {{0, 0, 4}, {-3, 0, 0}, {4, 2, 12}, {0, 0, -4}};
  // The first two sizes share a 9:16 shape at different scales, and the third is 3:4, so both
  // scale and aspect ratio vary.
  for (const auto& [width, height] : {std::pair{1080, 1920}, std::pair{540, 960}, std::pair{1200, 1600}}) {
    platform::Screen::SetSize(width, height);
    for (const Vector3& point : points) {
      SCOPED_TRACE(testing::Message() << width << "x" << height << " " << point.x << "," << point.y << "," << point.z);
      ASSERT_TRUE(game::PlaceOverWorldPoint(*rect, *camera, point));
      const Vector3 expected = camera->WorldToScreenPoint(point);
      const Vector2 middle = rect->ScreenRect().center();
      EXPECT_NEAR(middle.x, expected.x, 0.05f);
      EXPECT_NEAR(middle.y, expected.y, 0.05f);
    }
  }
}

TEST_F(ScreenPlacementTest, APointBehindTheCameraLeavesTheElementWhereItWas) {
  ASSERT_TRUE(game::PlaceOverWorldPoint(*rect, *camera, {0, 0, 4}));
  const Vector2 before = rect->anchoredPosition;
  // The camera at z = -8 looks towards positive z. This point lies 12 units behind it at the same
  // height, so it has no place on the screen.
  EXPECT_FALSE(game::PlaceOverWorldPoint(*rect, *camera, {0, 10, -20}));
  EXPECT_EQ(rect->anchoredPosition, before);
}

}  // namespace
