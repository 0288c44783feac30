/*
 * Checks which animation events an animator raises as its time moves, and in what order. Each
 * frame advances the normalized time, and the events crossed on the way go to the receivers on the
 * animator's own object, where a recorder notes their names. A handler runs in the middle of that
 * step and may change the state or disable the animator, which ends the rest of the step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AnimatorFixture.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/AnimatorSystem.h"

namespace platform::animtest {
namespace {

using Events = std::vector<std::pair<float, std::string>>;
using Names = std::vector<std::string>;

// One animator setup, the frames to run and the event names expected in order.
struct CrossingCase {
  const char* label;
  bool loop;
  Events events;
  float speed;
  bool enabled;
  int frames;
  Names expected;
};

class AnimatorEventsTest : public AnimatorFixture {};

// Each frame moves 0.1 x speed of normalized time.
TEST_F(AnimatorEventsTest, EachCrossingRaisesTheEventOnce) {
  // In the looping case 25 frames cover 2.5 cycles: step comes at 0, 1 and 2, mid at 0.55 and
  // 1.55. The long frames move 0.9 each, so two of them reach 1.8 and cross all three events
  // twice. At speed 0 even an event at time 0 is not raised.
  const std::vector<CrossingCase> cases = {
      {"crossed once", false, {{0.25f, "hit"}}, 1.0f, true, 5, {"hit"}},
      {"a clip that ends stays quiet", false, {{0.25f, "hit"}, {1.0f, "end"}}, 1.0f, true, 30, {"hit", "end"}},
      {"at the start of a state", false, {{0.0f, "begin"}}, 1.0f, true, 8, {"begin"}},
      {"every cycle of a loop",
       true,
       {{0.0f, "step"}, {0.55f, "mid"}},
       1.0f,
       true,
       25,
       {"step", "mid", "step", "mid", "step"}},
      {"at the end of a loop", true, {{1.0f, "wrap"}}, 1.0f, true, 25, {"wrap", "wrap"}},
      {"a long frame crosses several",
       true,
       {{0.15f, "a"}, {0.45f, "b"}, {0.75f, "c"}},
       9.0f,
       true,
       2,
       {"a", "b", "c", "a", "b", "c"}},
      {"stopped", true, {{0.0f, "step"}, {0.55f, "mid"}}, 0.0f, true, 25, {}},
      {"disabled", true, {{0.0f, "step"}, {0.55f, "mid"}}, 1.0f, false, 25, {}},
  };
  for (const CrossingCase& c : cases) {
    SCOPED_TRACE(c.label);
    Animator& animator = Animated(Single(Clip("clip", c.loop, c.events)));
    animator.speed = c.speed;
    animator.SetEnabled(c.enabled);
    Frames(c.frames);
    EXPECT_EQ(recorder->functions, c.expected);
  }
}

// A clip's speed comes from data (a unit's attack time is its attack clip's
// length), so a frame must stay cheap however fast the clip is played.
TEST_F(AnimatorEventsTest, AFrameMovesAtMostFourCyclesHoweverFastTheClip) {
  struct FastCase {
    const char* label;
    float length;
    float speed;
    float startTime;
    std::size_t firstFrameEvents;
    std::size_t threeFrameEvents;
  };
  // Each cycle has one event, so a cap of four cycles gives 4 events in the first frame and 12
  // after three, with the time at 12. Near 1e30 neighbouring float values lie much further apart
  // than four, so the time stands still; the event is raised once and must not repeat on later
  // frames.
  const std::vector<FastCase> cases = {
      // 60 cycles a frame if uncapped.
      {"sped up", kTenFrames, 600.0f, 0.0f, 4, 12},
      {"a clip of 1e-30 s", 1e-30f, 1.0f, 0.0f, 4, 12},
      {"sped up past float range", kTenFrames, 3e38f, 0.0f, 4, 12},
      // So far out that adding one cycle no longer changes the time.
      {"started far out", kTenFrames, 600.0f, 1e30f, 1, 1},
  };
  for (const FastCase& c : cases) {
    SCOPED_TRACE(c.label);
    Animator& animator = Animated(Single(Clip("clip", true, {{0.5f, "hit"}}, c.length)));
    animator.speed = c.speed;
    if (c.startTime > 0.0f) animator.Play("Clip", 0, c.startTime);
    Frames(1);
    EXPECT_EQ(recorder->functions.size(), c.firstFrameEvents);
    Frames(2);
    EXPECT_EQ(recorder->functions.size(), c.threeFrameEvents);
    if (c.startTime == 0.0f) {
      EXPECT_FLOAT_EQ(animator.GetNormalizedTime(), 12.0f);
    }
  }
}

TEST_F(AnimatorEventsTest, PlayFromHalfWaySkipsEarlierEvents) {
  Animator& animator = Animated(Single(Clip("clip", false, {{0.25f, "early"}, {0.5f, "half"}, {0.75f, "late"}})));
  // An event exactly at the start point still counts as crossed, so half is raised and early is
  // not.
  animator.Play("Clip", 0, 0.5f);
  EXPECT_FLOAT_EQ(animator.GetNormalizedTime(), 0.5f);
  Frames(3);
  EXPECT_EQ(recorder->functions, (Names{"half", "late"}));
  EXPECT_NEAR(animator.GetNormalizedTime(), 0.8f, 1e-4f);
}

TEST_F(AnimatorEventsTest, EventsReachEveryReceiverOnTheObjectOnly) {
  Animator& animator = Animated(Single(Clip("clip", true, {{0.25f, "hit"}})));
  auto& second = animator.gameObject().AddComponent<EventRecorder>();
  GameObject& child = scene().CreateObject("child", &animator.transform());
  auto& onChild = child.AddComponent<EventRecorder>();
  // Five frames pass the event at 0.25 once. The child's recorder stays empty because events do
  // not travel down the hierarchy.
  Frames(5);
  EXPECT_EQ(recorder->functions, (Names{"hit"}));
  EXPECT_EQ(second.functions, (Names{"hit"}));
  EXPECT_TRUE(onChild.functions.empty());
}

TEST_F(AnimatorEventsTest, ReceiversMayComeAndGo) {
  Animator& animator = Animated(Single(Clip("clip", true, {{0.25f, "hit"}})));
  Frames(5);
  // Added after the first hit at 0.25, so it hears the event first at 1.25 and then at 2.25. The
  // animator must find the new receiver and drop the destroyed one while it plays.
  auto& late = animator.gameObject().AddComponent<EventRecorder>();
  scene().Destroy(*recorder);
  Frames(10);
  EXPECT_EQ(late.functions, (Names{"hit"}));
  Frames(10);
  EXPECT_EQ(late.functions, (Names{"hit", "hit"}));
}

TEST_F(AnimatorEventsTest, AHandlerThatChangesTheStateStopsTheRestOfTheStep) {
  const auto controller = AnimatorController::Build(
      {.states = {{.name = "Attack", .clip = Clip("attack", true, {{0.15f, "blow"}, {0.45f, "after"}})},
                  {.name = "Idle", .clip = Clip("idle", true)}}});
  Animator& animator = Animated(controller);
  // At this speed one frame moves 0.5 and crosses both events, so the switch happens with after
  // still to come. It belongs to the state that was left and is dropped.
  animator.speed = 5.0f;
  recorder->onEvent = [&animator](const AnimationEvent&) { animator.Play("Idle"); };
  Frames(1);
  EXPECT_EQ(recorder->functions, (Names{"blow"}));
  EXPECT_TRUE(animator.IsInState("Idle"));
}

TEST_F(AnimatorEventsTest, AHandlerThatDisablesTheAnimatorStopsItsEvents) {
  Animator& animator = Animated(Single(Clip("clip", true, {{0.15f, "a"}, {0.45f, "b"}})));
  animator.speed = 5.0f;
  recorder->onEvent = [&animator](const AnimationEvent&) { animator.SetEnabled(false); };
  // The second event is due in the same frame as the first; the two extra frames show that it is
  // not raised later either.
  Frames(3);
  EXPECT_EQ(recorder->functions, (Names{"a"}));
  // Disabling also takes the animator off the system's list, even when done from inside its own
  // event.
  EXPECT_EQ(world.GetSystem<AnimatorSystem>()->animatorCount(), 0);
}

TEST_F(AnimatorEventsTest, EventsCarryTheirParameters) {
  AnimationClip clip = Clip("clip", false);
  clip.events.push_back({0.25f, "Shoot", 1.5f, 3, "left"});
  Animator& animator = Animated(Single(clip));
  AnimationEvent received;
  // The event is copied because the reference is only passed in for the call, while the checks
  // come after the frames.
  recorder->onEvent = [&received](const AnimationEvent& event) { received = event; };
  Frames(5);
  EXPECT_EQ(received.function, "Shoot");
  EXPECT_FLOAT_EQ(received.floatParameter, 1.5f);
  EXPECT_EQ(received.intParameter, 3);
  EXPECT_EQ(received.stringParameter, "left");
  EXPECT_TRUE(animator.IsInState("Clip"));
}

}  // namespace
}  // namespace platform::animtest
