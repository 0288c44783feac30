/*
 * Checks what destruction ends at once, what waits for the frame to finish, and which handles
 * still resolve afterwards. Busy writes a line to the journal from each of its callbacks, so a
 * test clears the journal, acts, and compares what was written since. Trigger lets a test act from
 * inside a frame, ahead of objects created after it.
 */
#include <string>
#include <vector>

#include "support/WorldFixture.h"

namespace {

using platform::Behaviour;
using platform::GameObject;
using platform::ObjectHandle;

platform::Event<> Ping;

// Keeps every way a behaviour can be called back busy: a routine each frame,
// a delayed call, an event handler while enabled and one until destroyed.
class Busy : public Behaviour {
 public:
  explicit Busy(std::vector<std::string>& journal) : journal_(journal) {}
  // Awake comes before OnEnable, so a raise reaches the lifelong handler ahead of this one.
  void OnEnable() override { Listen(Ping, [this] { journal_.push_back("handler"); }); }
  void Awake() override { ListenUntilDestroyed(Ping, [this] { journal_.push_back("lifelong handler"); }); }
  void Start() override {
    StartRoutine(Loop());
    Invoke([this] { journal_.push_back("delayed call"); }, 0.0f);
  }
  void OnDisable() override { journal_.push_back("OnDisable"); }
  void OnDestroy() override { journal_.push_back("OnDestroy"); }

 private:
  platform::Routine Loop() {
    for (;;) {
      co_await platform::NextFrame{};
      journal_.push_back("routine");
    }
  }
  std::vector<std::string>& journal_;
};

// Runs a callback from its Update, before anything made after it.
class Trigger : public Behaviour {
 public:
  std::function<void()> onUpdate;
  void Update() override {
    // The callback is taken out before it runs, so it runs once and may set another.
    if (onUpdate) std::exchange(onUpdate, nullptr)();
  }
};

class DestructionTest : public testing_support::WorldFixture {
 protected:
  // Ping outlives each test, and some handlers capture a test's locals by reference with no token
  // kept, so they must be gone before the next test raises it.
  void TearDown() override {
    WorldFixture::TearDown();
    Ping.Clear();
  }
  std::vector<std::string> journal;
};

TEST_F(DestructionTest, DestroyEndsRoutinesHandlersAndDelayedCallsAtOnce) {
  // Made before busy, so its Update acts before the routine of busy would run in that frame.
  Trigger& trigger = Create("trigger").AddComponent<Trigger>();
  GameObject& busy = Create("busy");
  busy.AddComponent<Busy>(journal);
  // This frame runs Start, which sets the routine and the delayed call going.
  Frames(1);
  journal.clear();

  trigger.onUpdate = [&] {
    scene().Destroy(busy);
    Ping.Raise();
  };
  Frames(1);
  // Ping was raised right after the destroy, yet neither handler, the routine nor the delayed call
  // wrote a line.
  EXPECT_EQ(journal, (std::vector<std::string>{"OnDisable", "OnDestroy"}));
}

// A raise walks the list as it stood when it began, but never reaches a
// destroyed subscriber; a merely disabled one is still reached that once.
TEST_F(DestructionTest, DestroyingDuringARaiseCutsTheLaterHandlersOfThatRaise) {
  GameObject& doomed = Create("doomed");
  // Subscribed before Busy adds its own handlers, so the destroy happens before the raise reaches
  // them.
  Ping.Subscribe([&] { scene().Destroy(doomed); });
  doomed.AddComponent<Busy>(journal);
  journal.clear();

  Ping.Raise();
  // OnDestroy is missing because no frame has run since the destroy.
  EXPECT_EQ(journal, (std::vector<std::string>{"OnDisable"}));
}

TEST_F(DestructionTest, DisablingDuringARaiseStillLetsThatRaiseReachTheHandler) {
  GameObject& parked = Create("parked");
  Ping.Subscribe([&] { parked.SetActive(false); });
  parked.AddComponent<Busy>(journal);
  journal.clear();

  Ping.Raise();
  // OnDisable has already removed the second handler, but this raise still reaches it; the next
  // raise finds only the lifelong one.
  EXPECT_EQ(journal, (std::vector<std::string>{"OnDisable", "lifelong handler", "handler"}));
  journal.clear();
  Ping.Raise();
  EXPECT_EQ(journal, (std::vector<std::string>{"lifelong handler"}));
}

TEST_F(DestructionTest, ReenablingSubscribesOnceAgain) {
  GameObject& busy = Create("busy");
  busy.AddComponent<Busy>(journal);
  busy.SetActive(false);
  busy.SetActive(true);
  journal.clear();
  Ping.Raise();
  // A second "handler" line would mean that the subscription from the first enable had survived
  // the disable.
  EXPECT_EQ(journal, (std::vector<std::string>{"lifelong handler", "handler"}));
}

TEST_F(DestructionTest, AComponentQueuedForDestructionSurvivesItsObjectGoingFirst) {
  GameObject& object = Create("object");
  Busy& busy = object.AddComponent<Busy>(journal);
  // The component is still queued when its object is freed at once, so the following frame must
  // cope with an entry whose component has gone.
  scene().Destroy(busy);
  scene().DestroyImmediate(object);
  Frames(1);
  EXPECT_EQ(scene().ObjectCount(), 0);
}

TEST_F(DestructionTest, DestroyingAComponentLeavesItsObject) {
  GameObject& object = Create("object");
  Busy& busy = object.AddComponent<Busy>(journal);
  Frames(1);
  journal.clear();
  scene().Destroy(busy);
  EXPECT_EQ(journal, (std::vector<std::string>{"OnDisable"}));
  Frames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"OnDisable", "OnDestroy"}));
  EXPECT_EQ(object.GetComponent<Busy>(), nullptr);
  EXPECT_EQ(scene().ObjectCount(), 1);
}

TEST_F(DestructionTest, AChildTakenOutOfADestroyedParentIsFreedWithIt) {
  GameObject& parent = Create("parent");
  GameObject& child = scene().CreateObject("child", &parent.transform());
  const ObjectHandle childHandle = child.handle();
  scene().Destroy(parent);
  // The child was condemned together with its parent, so moving it to the root before the frame
  // does not save it.
  child.transform().SetParent(nullptr, false);
  Frames(1);
  EXPECT_EQ(scene().Resolve(childHandle), nullptr);
  EXPECT_EQ(scene().ObjectCount(), 0);
}

TEST_F(DestructionTest, ANewLifeRetiresTheHandlesOfTheOldOneDownTheHierarchy) {
  GameObject& unit = Create("unit");
  GameObject& part = scene().CreateObject("part", &unit.transform());
  const ObjectHandle oldUnit = unit.handle();
  const ObjectHandle oldPart = part.handle();
  // The objects stay where they are and only their handles change: the old ones resolve to null,
  // new ones to the same two objects.
  scene().BeginNewLife(unit);
  EXPECT_EQ(scene().Resolve(oldUnit), nullptr);
  EXPECT_EQ(scene().Resolve(oldPart), nullptr);
  EXPECT_EQ(scene().Resolve(unit.handle()), &unit);
  EXPECT_EQ(scene().Resolve(part.handle()), &part);
}

TEST_F(DestructionTest, WorkQueuedForAPooledObjectFollowsItIntoItsNewLife) {
  GameObject& unit = Create("unit");
  // Queued in the old life, whose handles the next call retires; the frame must still free the
  // object.
  scene().Destroy(unit);
  scene().BeginNewLife(unit);
  Frames(1);
  EXPECT_EQ(scene().ObjectCount(), 0);
}

using DestructionDeathTest = DestructionTest;

// EXPECT_DEATH runs the frame in a child process, so this process never enters it and victim stays
// alive. The message is a regular expression, hence the escaped parentheses.
TEST_F(DestructionDeathTest, ImmediateDestructionInsideAFrameStops) {
  GameObject& victim = Create("victim");
  Create("trigger").AddComponent<Trigger>().onUpdate = [&] { scene().DestroyImmediate(victim); };
  EXPECT_DEATH(Frames(1), "Check failed: !world_->ticking\\(\\)");
}

// Uses no fixture, so no world is made; the assertion confirms that before the call expected to
// die.
TEST(CheckDeathTest, ReachingTheWorldWhenThereIsNoneStops) {
  ASSERT_EQ(platform::World::TryCurrent(), nullptr);
  EXPECT_DEATH(platform::World::Current(), "Check failed: current_ && \"no world is running\"");
}

}  // namespace
