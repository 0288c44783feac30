/*
 * Collects a scene's cameras into two lists, those drawn before the interface and those drawn over
 * it, and checks each list's members and order by object name. The tests make cameras, call
 * Collect once and read the under and over lists it filled.
 */
#include "platform/render/CameraOrder.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "support/WorldFixture.h"

namespace {

using platform::Camera;

class CameraOrderTest : public testing_support::WorldFixture {
 protected:
  Camera& Make(const std::string& name, float depth, bool overInterface = false) {
    Camera& camera = Create(name).AddComponent<Camera>();
    camera.depth = depth;
    camera.overInterface = overInterface;
    return camera;
  }
  // Reads through every pointer, so the lists must hold no null by the time this is called.
  std::vector<std::string> Names(const std::vector<Camera*>& cameras) {
    std::vector<std::string> names;
    for (const Camera* camera : cameras) names.push_back(camera->gameObject().name());
    return names;
  }
  void Collect() { platform::CameraOrder::Collect(scene(), under, over); }

  std::vector<Camera*> under;
  std::vector<Camera*> over;
};

TEST_F(CameraOrderTest, CamerasOverTheInterfaceDrawAfterItEachListByDepth) {
  EXPECT_FALSE(Make("field", 0.0f).overInterface);
  // The lowest depth of all, yet it belongs to the second list: the flag picks the list, and depth
  // only orders within it.
  Make("preview", -5.0f, true);
  Make("map", -1.0f);
  Make("badge", 2.0f, true);
  Make("minimap", 0.0f);  // same depth as the field: creation order
  Collect();
  EXPECT_EQ(Names(under), (std::vector<std::string>{"map", "field", "minimap"}));
  EXPECT_EQ(Names(over), (std::vector<std::string>{"preview", "badge"}));
}

TEST_F(CameraOrderTest, OnlyEnabledActiveCamerasNotBeingDestroyedDraw) {
  Make("drawn", 0.0f);
  Make("disabled", 0.0f, true).SetEnabled(false);
  Make("inactive", 0.0f).gameObject().SetActive(false);
  // No frame follows, so the object still exists when Collect runs and has to be left out because
  // it is due to be destroyed.
  scene().Destroy(Make("destroyed", 0.0f, true).gameObject());
  under.push_back(nullptr);  // stale entries from the last frame go
  over.push_back(nullptr);
  Collect();
  EXPECT_EQ(Names(under), (std::vector<std::string>{"drawn"}));
  EXPECT_TRUE(over.empty());
}

}  // namespace
