#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Scene.h"
#include "support/WorldFixture.h"

namespace {

using platform::Behaviour;
using platform::GameObject;

// Notes its label for every frame hook it is called for, and can run an
// action from its Update (the mid-frame changes below).
class Caller : public Behaviour {
 public:
  Caller(std::vector<std::string>& journal, std::string label) : journal_(journal), label_(std::move(label)) {}
  void FixedUpdate() override { journal_.push_back(label_ + ":Fixed"); }
  void Update() override {
    journal_.push_back(label_ + ":Update");
    // Once: the action may add behaviours, which must not run it again.
    if (duringUpdate) std::exchange(duringUpdate, nullptr)();
  }
  void LateUpdate() override { journal_.push_back(label_ + ":Late"); }

  std::function<void()> duringUpdate;

 private:
  std::vector<std::string>& journal_;
  std::string label_;
};

// Implements Update only, and a class below it that inherits that Update.
class UpdateOnly : public Behaviour {
 public:
  explicit UpdateOnly(std::vector<std::string>& journal) : journal_(journal) {}
  void Update() override { journal_.push_back("updateOnly:Update"); }

 private:
  std::vector<std::string>& journal_;
};
class InheritsUpdate : public UpdateOnly {
 public:
  using UpdateOnly::UpdateOnly;
};
class NoFrameHooks : public Behaviour {};

class BehaviourDispatchTest : public testing_support::WorldFixture {
 protected:
  Caller& Add(const std::string& label) { return Create(label).AddComponent<Caller>(journal, label); }

  // The labels called for one hook during the next frame.
  std::vector<std::string> NextFrameOf(const std::string& hook) {
    journal.clear();
    Frames(1);
    std::vector<std::string> called;
    for (const std::string& entry : journal) {
      const std::size_t colon = entry.find(':');
      if (entry.substr(colon + 1) == hook) called.push_back(entry.substr(0, colon));
    }
    return called;
  }

  std::vector<std::string> journal;
};

TEST_F(BehaviourDispatchTest, EachHookReachesOnlyTheBehavioursThatImplementIt) {
  Create("none").AddComponent<NoFrameHooks>();
  Create("updateOnly").AddComponent<UpdateOnly>(journal);
  Create("inherits").AddComponent<InheritsUpdate>(journal);
  Add("all");
  Frames(1);

  EXPECT_EQ(scene().LiveCountWithHook(platform::kUpdateHook), 3u);
  EXPECT_EQ(scene().LiveCountWithHook(platform::kFixedUpdateHook), 1u);
  EXPECT_EQ(scene().LiveCountWithHook(platform::kLateUpdateHook), 1u);
  journal.clear();
  Frames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"all:Fixed", "updateOnly:Update", "updateOnly:Update", "all:Update",
                                               "all:Late"}));
}

// A pooled object parked and handed out again in any order still takes its
// creation place in every walk.
TEST_F(BehaviourDispatchTest, ReactivatedObjectsKeepTheirCreationOrder) {
  Caller& a = Add("a");
  Caller& b = Add("b");
  Add("c");
  Frames(1);
  a.gameObject().SetActive(false);
  b.gameObject().SetActive(false);
  Frames(1);
  EXPECT_EQ(NextFrameOf("Update"), (std::vector<std::string>{"c"}));

  b.gameObject().SetActive(true);
  a.gameObject().SetActive(true);
  EXPECT_EQ(NextFrameOf("Update"), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(NextFrameOf("Late"), (std::vector<std::string>{"a", "b", "c"}));
}

// Many parks over many frames: the walk never loses, doubles or reorders
// anyone while its holes are swept out.
TEST_F(BehaviourDispatchTest, ParkingAndReturningOverManyFramesKeepsTheWalkExact) {
  std::vector<Caller*> callers;
  for (int i = 0; i < 12; ++i) callers.push_back(&Add(std::to_string(i)));
  Frames(1);
  for (int round = 0; round < 30; ++round) {
    std::vector<std::string> expected;
    for (int i = 0; i < 12; ++i) {
      const bool active = (i * 7 + round * 5) % 3 != 0;
      callers[static_cast<std::size_t>(i)]->gameObject().SetActive(active);
      if (active) expected.push_back(std::to_string(i));
    }
    ASSERT_EQ(NextFrameOf("Update"), expected) << "round " << round;
  }
}

// What an Update may do to the others during the walk, and what the same
// frame's walk then reaches:
//   - a later behaviour disabled, deactivated or destroyed: skipped;
//   - an earlier one re-enabled after the walk passed it: not called twice;
//   - a later one enabled that existed when the walk began: called;
//   - one made during the walk: first called in the next frame, after Start.
TEST_F(BehaviourDispatchTest, ChangesMadeDuringTheWalkApplyAtOnceInCreationOrder) {
  Caller& earlier = Add("earlier");
  Caller& actor = Add("actor");
  Caller& disabled = Add("disabled");
  Caller& deactivated = Add("deactivated");
  Caller& destroyed = Add("destroyed");
  Caller& enabledLater = Add("enabledLater");
  Frames(1);
  enabledLater.SetEnabled(false);
  earlier.SetEnabled(false);
  Frames(1);

  Caller* made = nullptr;
  actor.duringUpdate = [&] {
    earlier.SetEnabled(true);
    disabled.SetEnabled(false);
    deactivated.gameObject().SetActive(false);
    scene().Destroy(destroyed.gameObject());
    enabledLater.SetEnabled(true);
    made = &Add("made");
  };
  EXPECT_EQ(NextFrameOf("Update"), (std::vector<std::string>{"actor", "enabledLater"}));
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(NextFrameOf("Update"), (std::vector<std::string>{"earlier", "actor", "enabledLater", "made"}));
}

// Behaviours that go live through the walk of a later hook: one re-enabled
// in Update is walked by the same frame's LateUpdate; a disabled and
// destroyed one leaves every list.
TEST_F(BehaviourDispatchTest, ALaterHookOfTheSameFrameSeesTheChange) {
  Caller& actor = Add("actor");
  Caller& back = Add("back");
  Caller& gone = Add("gone");
  Frames(1);
  back.SetEnabled(false);
  Frames(1);
  actor.duringUpdate = [&] {
    back.SetEnabled(true);
    gone.SetEnabled(false);
    scene().Destroy(gone);
  };
  EXPECT_EQ(NextFrameOf("Late"), (std::vector<std::string>{"actor", "back"}));
  EXPECT_EQ(scene().LiveCountWithHook(platform::kUpdateHook), 2u);
  EXPECT_EQ(NextFrameOf("Update"), (std::vector<std::string>{"actor", "back"}));
}

}  // namespace
