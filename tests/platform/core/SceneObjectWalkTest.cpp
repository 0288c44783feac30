#include <string>
#include <vector>

#include "support/WorldFixture.h"

namespace {

using platform::GameObject;

class SceneObjectWalkTest : public testing_support::WorldFixture {
 protected:
  std::vector<std::string> Walked() {
    std::vector<std::string> names;
    scene().ForEachObject([&](const GameObject& object) { names.emplace_back(object.name()); });
    return names;
  }
};

// A pool's parked copy is made inactive and never woken; the walk must still
// reach it (and its children), but not what is on its way out.
TEST_F(SceneObjectWalkTest, ReachesParkedAndSleepingObjectsButNotDestroyedOnes) {
  Create("active");
  GameObject& parked = Create("parked");
  parked.SetActive(false);
  scene().CreateObject("under parked", &parked.transform());
  GameObject& doomed = Create("doomed");
  scene().Destroy(doomed);

  EXPECT_EQ(Walked(), (std::vector<std::string>{"active", "parked", "under parked"}));
  Frames(1);
  EXPECT_EQ(Walked(), (std::vector<std::string>{"active", "parked", "under parked"}));
}

}  // namespace
