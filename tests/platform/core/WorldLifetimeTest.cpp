/*
 * Checks what the end of a World leaves behind: static slots and world events are emptied,
 * references stop resolving, and time is read from whichever world is current. The tests build
 * their worlds by hand instead of using a fixture, because the moment of destruction is what they
 * measure. Keeper supplies the statics that the first test fills inside a scope and inspects after
 * it, and serves as an ordinary component for the Ref checks.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace {

using platform::GameObject;
using platform::Ref;
using platform::World;

class Keeper : public platform::Behaviour {
 public:
  static inline platform::InstanceSlot<Keeper> Instance;
  static inline platform::WorldEvent<int> OnPing;
  void Awake() override { Instance = this; }
};

TEST(WorldLifetimeTest, SlotsAndStaticEventsEmptyWhenTheirWorldEnds) {
  platform::Event<int> member;
  platform::EventToken memberToken;
  platform::Subscription outlived;
  {
    World world;
    world.scene().CreateObject("keeper").AddComponent<Keeper>();
    Keeper::OnPing.Subscribe([](int) {});
    outlived = Keeper::OnPing.Listen([](int) {});
    Keeper::OnPing.AddRoom(64);
    memberToken = member.Subscribe([](int) {});
    ASSERT_NE(Keeper::Instance, nullptr);
    // One from Subscribe and one from Listen; AddRoom must not count as a subscriber.
    EXPECT_EQ(Keeper::OnPing.SubscriberCount(), 2);
  }
  EXPECT_EQ(Keeper::Instance, nullptr);
  EXPECT_EQ(Keeper::OnPing.SubscriberCount(), 0);
  EXPECT_FALSE(Keeper::OnPing.Holds());
  // An event that belongs to an object, not to a world, keeps its own.
  EXPECT_EQ(member.SubscriberCount(), 1);
  outlived.Cut();  // the list it named is gone; cutting touches nothing

  World next;
  EXPECT_EQ(next.scopedCount(), 0U);
  Keeper::OnPing.Raise(1);
}

TEST(WorldLifetimeTest, RefResolvesOnlyWhileItsObjectLivesThatLife) {
  World world;
  platform::Scene& scene = world.scene();
  GameObject& object = scene.CreateObject("target");
  auto& keeper = object.AddComponent<Keeper>();
  Ref<GameObject> objectRef = &object;
  Ref<Keeper> keeperRef = &keeper;
  EXPECT_EQ(objectRef.get(), &object);
  EXPECT_EQ(keeperRef.get(), &keeper);

  scene.BeginNewLife(object);  // a pool hands the object out again
  // The addresses have not changed, so a Ref has to follow the life it was taken in and not just
  // the pointer. The component's Ref ends along with its object's.
  EXPECT_EQ(objectRef.get(), nullptr);
  EXPECT_EQ(keeperRef.get(), nullptr);

  Ref<Keeper> again = &keeper;
  scene.Destroy(keeper);
  // No frame has run since Destroy, so the Ref must go empty at the call itself.
  EXPECT_EQ(again.get(), nullptr);
  Ref<GameObject> gone = &object;
  scene.DestroyImmediate(object);
  EXPECT_EQ(gone.get(), nullptr);
  EXPECT_EQ(Ref<Keeper>{}.get(), nullptr);
}

TEST(WorldLifetimeTest, RefFromAnEndedWorldResolvesToNothing) {
  Ref<GameObject> ref;
  {
    World first;
    ref = &first.scene().CreateObject("first");
    ASSERT_NE(ref.get(), nullptr);
  }
  // The same slot index and generation exist in the next world's scene.
  World second;
  second.scene().CreateObject("second");
  EXPECT_EQ(ref.get(), nullptr);
}

TEST(WorldLifetimeTest, EachWorldKeepsItsOwnClockAndMayEndInAnyOrder) {
  auto outer = std::make_unique<World>();
  outer->Tick(0.5f);
  auto inner = std::make_unique<World>();
  // Outer has ticked once already; zero shows that the newest world's clock is the one being read.
  EXPECT_EQ(platform::Time::frameCount(), 0);
  inner->Tick(0.25f);
  inner->Tick(0.25f);
  EXPECT_EQ(platform::Time::frameCount(), 2);
  // The older world ends first; the newer stays current with its clock.
  outer.reset();
  EXPECT_EQ(&World::Current(), inner.get());
  EXPECT_FLOAT_EQ(platform::Time::time(), 0.5f);
  inner.reset();
  EXPECT_EQ(World::TryCurrent(), nullptr);
  // With no world left the clock still answers, and reads zero.
  EXPECT_EQ(platform::Time::frameCount(), 0);
}

}  // namespace
