#pragma once

#include <functional>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshLayout.h"
#include "platform/nav/NavigationSystem.h"
#include "support/WorldFixture.h"

namespace nav_test {

// A lane field 10 wide and 40 long with a barricade across its middle that
// leaves a 2-unit gap at each side.
inline platform::NavMeshLayout Field() {
  platform::NavMeshLayout layout;
  layout.minX = -5.0f;
  layout.maxX = 5.0f;
  layout.minZ = 0.0f;
  layout.maxZ = 40.0f;
  layout.obstacles.push_back({{0.0f, 1.0f, 5.0f}, {3.0f, 1.0f, 0.5f}, 0.0f});
  return layout;
}

inline bool InsideBarricade(platform::Vector3 p) { return p.x > -3.0f && p.x < 3.0f && p.z > 4.5f && p.z < 5.5f; }

// A headless world whose navigation has the field built and room for a few
// agents.
class NavFieldFixture : public testing_support::WorldFixture {
 protected:
  NavFieldFixture() : nav(world.AddSystem<platform::NavigationSystem>(64)) {}
  void SetUp() override { ASSERT_TRUE(nav.Build(Field())); }

  platform::NavMeshAgent& Spawn(platform::Vector3 at, std::string name = "walker") {
    platform::GameObject& object = Create(std::move(name));
    object.transform().SetPosition(at);
    return object.AddComponent<platform::NavMeshAgent>();
  }

  // Frames run until `done` holds, or -1 when it still fails after `limit`.
  int FramesUntil(const std::function<bool()>& done, int limit) {
    for (int frame = 1; frame <= limit; ++frame) {
      Frames(1);
      if (done()) return frame;
    }
    return -1;
  }

  platform::NavigationSystem& nav;
};

}  // namespace nav_test
