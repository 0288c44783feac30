/*
 * Checks how a camera turns world points into screen and viewport points and back, and how it
 * picks the main camera. Most tests use a tilted and turned camera from MakeCamera and points
 * placed along its view by Ahead, on a screen of 1080 by 1920 whose centre is (540, 960). Screen y
 * grows upwards, and z carries the distance ahead of the camera in world units. Later tests change
 * the view rectangle, the screen size and which cameras are enabled.
 */
#include "platform/render/Camera.h"

#include <gtest/gtest.h>

#include "platform/core/Mathf.h"
#include "ScreenSizeScope.h"
#include "support/WorldFixture.h"

namespace {

using platform::Camera;
using platform::Quaternion;
using platform::Rect;
using platform::Vector3;

class CameraTest : public testing_support::WorldFixture {
 protected:
  // Tilted and turned, so a mix-up of axes or of rotation order shows.
  Camera& MakeCamera(bool orthographic = false) {
    platform::GameObject& object = Create("Camera");
    object.transform().SetPositionAndRotation({3.0f, 10.0f, -5.0f}, Quaternion::Euler(40.0f, 30.0f, 0.0f));
    Camera& camera = object.AddComponent<Camera>();
    camera.orthographic = orthographic;
    return camera;
  }
  // A point on the camera's axis, which lands in the centre of the view at whatever distance and
  // in either projection.
  static Vector3 Ahead(const Camera& camera, float distance) {
    return camera.transform().position() + camera.transform().forward() * distance;
  }
};

TEST_F(CameraTest, PointStraightAheadIsTheCentreOfTheView) {
  for (const bool orthographic : {false, true}) {
    const Camera& camera = MakeCamera(orthographic);
    const Vector3 screen = camera.WorldToScreenPoint(Ahead(camera, 12.0f));
    EXPECT_NEAR(screen.x, 540.0f, 1e-2f) << orthographic;
    EXPECT_NEAR(screen.y, 960.0f, 1e-2f) << orthographic;
    // z comes back as the plain distance of 12, not as a depth squeezed into 0 to 1.
    EXPECT_NEAR(screen.z, 12.0f, 1e-4f) << orthographic;
    EXPECT_TRUE(Vector3::Approximately(camera.WorldToViewportPoint(Ahead(camera, 12.0f)), {0.5f, 0.5f, 12.0f}, 1e-4f));
  }
}

TEST_F(CameraTest, RayThroughTheCentrePointsAlongForwardFromTheNearPlane) {
  const Camera& camera = MakeCamera();
  const platform::Ray ray = camera.ScreenPointToRay({540.0f, 960.0f, 0.0f});
  EXPECT_TRUE(Vector3::Approximately(ray.direction, camera.transform().forward(), 1e-5f));
  // The ray starts on the near plane, not at the camera's own position.
  EXPECT_TRUE(Vector3::Approximately(ray.origin, Ahead(camera, camera.nearClipPlane), 1e-4f));
}

TEST_F(CameraTest, RayThroughACornerPassesThePointThatProjectsThere) {
  const Camera& camera = MakeCamera();
  // The bottom right corner, far from the axis, where an error in width or height shows most.
  const Vector3 corner{1080.0f, 0.0f, 20.0f};
  const platform::Ray ray = camera.ScreenPointToRay(corner);
  const Vector3 world = camera.ScreenToWorldPoint(corner);
  // Seen from the ray's start, the point 20 units deep must lie in the ray's own direction.
  EXPECT_TRUE(Vector3::Approximately((world - ray.origin).normalized(), ray.direction, 1e-4f));
}

TEST_F(CameraTest, ScreenToWorldAndBackReturnsTheSamePoint) {
  const Vector3 screenPoints[] = {{0.0f, 0.0f, 1.0f}, {1080.0f, 1920.0f, 50.0f}, {200.0f, 1500.0f, 7.5f}};
  for (const bool orthographic : {false, true}) {
    Camera& camera = MakeCamera(orthographic);
    // The view covers x from 270 to 810, so all three points lie outside it; they must convert all
    // the same, without being clamped.
    camera.SetRect({0.25f, 0.1f, 0.5f, 0.8f});
    for (const Vector3& screen : screenPoints) {
      const Vector3 back = camera.WorldToScreenPoint(camera.ScreenToWorldPoint(screen));
      EXPECT_NEAR(back.x, screen.x, 1e-2f) << orthographic;
      EXPECT_NEAR(back.y, screen.y, 1e-2f) << orthographic;
      EXPECT_NEAR(back.z, screen.z, 1e-3f) << orthographic;
    }
  }
}

TEST_F(CameraTest, EdgesOfTheViewFollowFieldOfViewAndAspect) {
  Camera& camera = Create("Camera").AddComponent<Camera>();
  // Relies on a default vertical field of view of 60 degrees, half of it being 30. At distance 10
  // that gives a half height of about 5.77 and a half width of about 3.25. The camera stands
  // unturned at the origin, so world axes match the view's.
  const float halfHeight = 10.0f * platform::Mathf::Tan(30.0f * platform::Mathf::Deg2Rad);
  const float halfWidth = halfHeight * 1080.0f / 1920.0f;
  EXPECT_NEAR(camera.WorldToViewportPoint({0.0f, halfHeight, 10.0f}).y, 1.0f, 1e-5f);
  EXPECT_NEAR(camera.WorldToViewportPoint({halfWidth, 0.0f, 10.0f}).x, 1.0f, 1e-5f);
  EXPECT_NEAR(camera.WorldToViewportPoint({-halfWidth, 0.0f, 10.0f}).x, 0.0f, 1e-5f);

  camera.orthographic = true;
  // The size is half the height of the view. The points below are 99 and 1 away, since distance
  // must make no difference here.
  camera.orthographicSize = 4.0f;
  EXPECT_NEAR(camera.WorldToViewportPoint({0.0f, 4.0f, 99.0f}).y, 1.0f, 1e-5f);
  EXPECT_NEAR(camera.WorldToViewportPoint({4.0f * 1080.0f / 1920.0f, 0.0f, 1.0f}).x, 1.0f, 1e-5f);
}

TEST_F(CameraTest, RightOfTheCameraIsRightOnTheScreen) {
  Camera& camera = MakeCamera();
  // One unit to the side along the camera's own axes, so a mirrored or flipped picture would fail.
  const Vector3 screen = camera.WorldToScreenPoint(Ahead(camera, 10.0f) + camera.transform().right());
  EXPECT_GT(screen.x, 540.0f);
  const Vector3 above = camera.WorldToScreenPoint(Ahead(camera, 10.0f) + camera.transform().up());
  EXPECT_GT(above.y, 960.0f);
}

TEST_F(CameraTest, ViewportRectPlacesTheViewOnTheScreen) {
  // Each centre is start plus half the size, times the screen: 0.5 + 0.25 = 0.75 of 1080 is 810,
  // and 0.75 of 1920 is 1440. In the last case -1 + 0.5 gives -540, so a view off the screen is
  // not pulled back onto it.
  const struct {
    Rect rect;
    float centreX;
    float centreY;
  } cases[] = {
      {{0.0f, 0.0f, 1.0f, 1.0f}, 540.0f, 960.0f},
      {{0.5f, 0.0f, 0.5f, 1.0f}, 810.0f, 960.0f},
      {{0.0f, 0.5f, 1.0f, 0.5f}, 540.0f, 1440.0f},
      // Slid a whole screen to the left, as the menu does to move a view away.
      {{-1.0f, 0.0f, 1.0f, 1.0f}, -540.0f, 960.0f},
  };
  for (const auto& c : cases) {
    Camera& camera = MakeCamera();
    camera.SetRect(c.rect);
    const Vector3 screen = camera.WorldToScreenPoint(Ahead(camera, 10.0f));
    EXPECT_NEAR(screen.x, c.centreX, 1e-2f) << c.rect.x << "," << c.rect.y;
    EXPECT_NEAR(screen.y, c.centreY, 1e-2f) << c.rect.x << "," << c.rect.y;
  }
}

TEST_F(CameraTest, AspectComesFromThePixelRect) {
  // Held in a named variable so that it lasts to the end of the test; a temporary would be gone by
  // the next line.
  const testing_support::ScreenSizeScope screen(1920, 1080);
  Camera& camera = Create("Camera").AddComponent<Camera>();
  EXPECT_FLOAT_EQ(camera.aspect(), 1920.0f / 1080.0f);
  camera.SetRect({0.0f, 0.0f, 0.5f, 1.0f});
  // Half of 1920 is 960, and the aspect must follow that width rather than the whole screen's.
  EXPECT_EQ(camera.pixelRect(), Rect(0.0f, 0.0f, 960.0f, 1080.0f));
  EXPECT_FLOAT_EQ(camera.aspect(), 960.0f / 1080.0f);
}

TEST_F(CameraTest, MatricesAgreeWithTheProjectionHelpers) {
  const Camera& camera = MakeCamera();
  const Vector3 world{-2.0f, 4.0f, 8.0f};
  // The view matrix is on the right because it applies first, taking the world point into camera
  // space.
  const Vector3 ndc = (camera.projectionMatrix() * camera.viewMatrix()).MultiplyPoint(world);
  const Vector3 viewport = camera.WorldToViewportPoint(world);
  // Moves the matrix result from -1..1 to the viewport's 0..1: -1 becomes 0, and 0 becomes 0.5.
  EXPECT_NEAR((ndc.x + 1.0f) * 0.5f, viewport.x, 1e-5f);
  EXPECT_NEAR((ndc.y + 1.0f) * 0.5f, viewport.y, 1e-5f);
}

TEST_F(CameraTest, MainPrefersTheEnabledTaggedCamera) {
  EXPECT_EQ(Camera::main(), nullptr);

  Camera& first = Create("First").AddComponent<Camera>();
  // Without a tagged camera, an ordinary enabled one is good enough.
  EXPECT_EQ(Camera::main(), &first);

  platform::GameObject& taggedObject = Create("Tagged");
  taggedObject.tag = Camera::kMainCameraTag;
  Camera& tagged = taggedObject.AddComponent<Camera>();
  // The tag wins even though the other camera was there first.
  EXPECT_EQ(Camera::main(), &tagged);

  // A disabled camera loses its claim in spite of the tag, so the choice goes back to the first.
  tagged.SetEnabled(false);
  EXPECT_EQ(Camera::main(), &first);
  // Here the object is inactive rather than the camera disabled, which rules it out too and leaves
  // none.
  first.gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
