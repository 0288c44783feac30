#include "platform/render/Frustum.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::Frustum;
using platform::Matrix4x4;
using platform::Vector3;

struct Case {
  std::string name;
  Vector3 centre;
  float radius;
  bool shown;
};

// A camera at the origin looking along +z, 90 degrees each way, so at depth
// z the view spans z either side; near 1, far 100.
TEST(FrustumTest, ASphereIsLeftOutOnlyWhenWhollyBeyondOneSide) {
  const Frustum frustum(Matrix4x4::Perspective(90.0f, 1.0f, 1.0f, 100.0f));
  const std::vector<Case> cases = {
      {"ahead", {0, 0, 10}, 0.5f, true},
      {"behind", {0, 0, -10}, 0.5f, false},
      {"off to the right", {20, 0, 10}, 0.5f, false},
      {"off to the right, reaching in", {20, 0, 10}, 8.0f, true},
      {"above", {0, 15, 10}, 1.0f, false},
      {"below, its edge on the screen", {0, -10.5f, 10}, 1.0f, true},
      {"past the far plane", {0, 0, 120}, 5.0f, false},
      {"across the near plane", {0, 0, 0.5f}, 1.0f, true},
  };
  for (const Case& c : cases) EXPECT_EQ(frustum.MayShow(c.centre, c.radius), c.shown) << c.name;
}

// The view matrix moves and turns the frustum with the camera.
TEST(FrustumTest, FollowsTheCameraThroughTheViewMatrix) {
  const Matrix4x4 view = Matrix4x4::LookAt({0, 30, -20}, {0, 0, 10});
  const Frustum frustum(Matrix4x4::Perspective(40.0f, 9.0f / 16.0f, 0.3f, 1000.0f) * view);
  EXPECT_TRUE(frustum.MayShow({0, 0, 10}, 0.5f));
  EXPECT_FALSE(frustum.MayShow({0, 0, -40}, 0.5f));   // behind the camera's back
  EXPECT_FALSE(frustum.MayShow({60, 0, 10}, 0.5f));   // far off to the side
  EXPECT_FALSE(frustum.MayShow({0, 60, 10}, 0.5f));   // over the camera's head
}

}  // namespace
