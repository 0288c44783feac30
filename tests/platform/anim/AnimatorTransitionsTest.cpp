/*
 * Drives an Animator through small controllers built in place and checks which state it is in, how
 * far its clip has run and which events fired. The tests set parameters and then step frames
 * before reading the result, except the one for Play, which reads the state at once. IdleTo
 * supplies the two-state controller and ConditionCases the table that two tests walk, first with
 * the change made straight away and then after quiet frames. Clips last ten frames unless a length
 * is given, so expected times move in steps of 0.1. An animator starts in the first state its
 * controller lists.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AnimatorFixture.h"
#include "platform/anim/AnimatorController.h"

namespace platform::animtest {
namespace {

using Mode = AnimatorConditionMode;
using Type = AnimatorParameterType;

class AnimatorTransitionsTest : public AnimatorFixture {
 protected:
  // Idle leads to Target under the given conditions.
  static std::shared_ptr<const AnimatorController> IdleTo(std::vector<AnimatorCondition> conditions) {
    // Guard alone starts at 1, so that IfNot has something to wait for; the other parameters start
    // at zero or unset. Nothing leads out of Target, so a transition once taken still shows
    // however many frames follow.
    return AnimatorController::Build(
        {.parameters = {{"Attack", Type::Bool, 0.0f},
                        {"Guard", Type::Bool, 1.0f},
                        {"Speed", Type::Float, 0.0f},
                        {"Kind", Type::Int, 0.0f},
                        {"Die", Type::Trigger, 0.0f}},
         .states = {{.name = "Idle", .clip = Clip("idle", true)}, {.name = "Target", .clip = Clip("target", true)}},
         .transitions = {{.from = "Idle", .to = "Target", .conditions = conditions}}});
  }
};

struct ConditionCase {
  const char* label;
  AnimatorCondition condition;
  // Applied before the deciding frame; does nothing where the default values are what is being
  // tested.
  std::function<void(Animator&)> set;
  // Whether one frame after `set` must find the animator in Target.
  bool moves;
};

// Greater is strict: 0.5 against a threshold of 0.5 does not pass. Two float and int cases rest on
// the defaults: Speed stays 0, which is not below -0.5, and Kind stays 0, which already differs
// from 2.
std::vector<ConditionCase> ConditionCases() {
  const auto none = [](Animator&) {};
  return {
      {"bool set", {Mode::If, "Attack"}, [](Animator& a) { a.SetBool("Attack", true); }, true},
      {"bool unset", {Mode::If, "Attack"}, none, false},
      {"bool cleared", {Mode::IfNot, "Guard"}, [](Animator& a) { a.SetBool("Guard", false); }, true},
      {"bool still set", {Mode::IfNot, "Guard"}, none, false},
      {"float above", {Mode::Greater, "Speed", 0.5f}, [](Animator& a) { a.SetFloat("Speed", 0.6f); }, true},
      {"float at threshold", {Mode::Greater, "Speed", 0.5f}, [](Animator& a) { a.SetFloat("Speed", 0.5f); }, false},
      {"float below", {Mode::Less, "Speed", 0.5f}, [](Animator& a) { a.SetFloat("Speed", 0.4f); }, true},
      {"float not below", {Mode::Less, "Speed", -0.5f}, none, false},
      {"int equal", {Mode::Equals, "Kind", 2.0f}, [](Animator& a) { a.SetInteger("Kind", 2); }, true},
      {"int not equal", {Mode::Equals, "Kind", 2.0f}, [](Animator& a) { a.SetInteger("Kind", 3); }, false},
      {"int differs", {Mode::NotEqual, "Kind", 2.0f}, none, true},
      {"int above", {Mode::Greater, "Kind", 1.0f}, [](Animator& a) { a.SetInteger("Kind", 2); }, true},
      {"trigger set", {Mode::If, "Die"}, [](Animator& a) { a.SetTrigger("Die"); }, true},
  };
}

TEST_F(AnimatorTransitionsTest, ConditionsDecideTheTransition) {
  for (const ConditionCase& c : ConditionCases()) {
    SCOPED_TRACE(c.label);
    // Every case gets a new object with its own animator, so no parameter or state carries over
    // from the case before.
    Animator& animator = Animated(IdleTo({c.condition}));
    c.set(animator);
    Frames(1);
    EXPECT_EQ(animator.IsInState("Target"), c.moves);
  }
}

// An animator whose transitions cannot pass stops trying them until a
// parameter changes: a change after many quiet frames, or a value set to
// what it already was and then changed, must still decide as at once.
TEST_F(AnimatorTransitionsTest, AChangeAfterQuietFramesDecidesAsAtOnce) {
  for (const ConditionCase& c : ConditionCases()) {
    SCOPED_TRACE(c.label);
    Animator& animator = Animated(IdleTo({c.condition}));
    animator.SetBool("Guard", true);  // as it was
    // Two full cycles of the idle clip, long enough for the animator to have settled into not
    // trying. Only "int differs" has moved by then.
    Frames(20);
    // A condition that holds at the defaults was taken on the first frame.
    if (animator.IsInState("Target")) continue;
    c.set(animator);
    Frames(1);
    EXPECT_EQ(animator.IsInState("Target"), c.moves);
  }
}

TEST_F(AnimatorTransitionsTest, EveryConditionMustHold) {
  Animator& animator = Animated(IdleTo({{Mode::If, "Attack"}, {Mode::Greater, "Speed", 1.0f}}));
  animator.SetBool("Attack", true);
  // Attack holds but Speed is still 0, not above 1, so two frames must change nothing.
  Frames(2);
  EXPECT_TRUE(animator.IsInState("Idle"));
  animator.SetFloat("Speed", 2.0f);
  Frames(1);
  EXPECT_TRUE(animator.IsInState("Target"));
}

TEST_F(AnimatorTransitionsTest, ATransitionConsumesItsTriggerOthersStaySet) {
  // A transition without `.from` can be taken from any state, so Dead is reachable from Walk. The
  // one testing HitTrigger leaves only Hit, a state never entered here.
  const auto controller = AnimatorController::Build(
      {.parameters = {{"Die", Type::Trigger, 0.0f}, {"HitTrigger", Type::Trigger, 0.0f}},
       .states = {{.name = "Walk", .clip = Clip("walk", true)},
                  {.name = "Hit", .clip = Clip("hit", false)},
                  {.name = "Dead", .clip = Clip("dead", false)}},
       .transitions = {{.to = "Dead", .conditions = {{Mode::If, "Die"}}},
                       {.from = "Hit", .to = "Walk", .conditions = {{Mode::If, "HitTrigger"}}}}});
  Animator& animator = Animated(controller);
  animator.SetTrigger("Die");
  animator.SetTrigger("HitTrigger");
  Frames(1);
  EXPECT_TRUE(animator.IsInState("Dead"));
  // Taking the transition cleared the trigger; nobody reset it by hand.
  EXPECT_FALSE(animator.GetTrigger("Die"));
  // No way out of Dead tests HitTrigger, so it waits to be reset.
  Frames(5);
  EXPECT_TRUE(animator.GetTrigger("HitTrigger"));
  animator.ResetTrigger("HitTrigger");
  EXPECT_FALSE(animator.GetTrigger("HitTrigger"));
}

TEST_F(AnimatorTransitionsTest, AnyStateDoesNotRestartItsOwnTargetUnlessAllowed) {
  for (const bool toSelf : {false, true}) {
    SCOPED_TRACE(toSelf ? "may restart" : "may not restart");
    const auto controller = AnimatorController::Build(
        {.parameters = {{"Dragging", Type::Bool, 0.0f}},
         .states = {{.name = "Walk", .clip = Clip("walk", true)},
                    {.name = "Held", .clip = Clip("held", true, {{0.0f, "grab"}})}},
         .transitions = {{.to = "Held", .conditions = {{Mode::If, "Dragging"}}, .canTransitionToSelf = toSelf}}});
    // Also points `recorder` at this pass's object, so the event counts below start from zero each
    // time.
    Animator& animator = Animated(controller);
    animator.SetBool("Dragging", true);
    Frames(4);
    EXPECT_TRUE(animator.IsInState("Held"));
    if (toSelf) {
      // Dragging stays true, so each of the four frames enters Held anew: the clip goes back to 0,
      // fires "grab" and advances one step to 0.1.
      EXPECT_NEAR(animator.GetNormalizedTime(), 0.1f, 1e-4f);
      EXPECT_EQ(recorder->functions.size(), 4u);
    } else {
      // Entered once, on the first frame, which also advances the clip; four frames make 0.4 and
      // "grab" at 0 fires a single time.
      EXPECT_NEAR(animator.GetNormalizedTime(), 0.4f, 1e-4f);
      EXPECT_EQ(recorder->functions.size(), 1u);
    }
  }
}

TEST_F(AnimatorTransitionsTest, ExitTimeOnAClipThatEndsWaitsForTheEnd) {
  const auto controller = AnimatorController::Build(
      {.states = {{.name = "Attack", .clip = Clip("attack", false)}, {.name = "Idle", .clip = Clip("idle", true)}},
       .transitions = {{.from = "Attack", .to = "Idle", .hasExitTime = true, .exitTime = 1.0f}}});
  Animator& animator = Animated(controller);
  // Nine frames bring the clip to 0.9, short of the exit time of 1. The three after them pass the
  // end with room to spare, so the test does not depend on rounding at exactly ten.
  Frames(9);
  EXPECT_TRUE(animator.IsInState("Attack"));
  Frames(3);
  EXPECT_TRUE(animator.IsInState("Idle"));
}

// A looping state left at its exit time leaves on the beat of a cycle,
// even when the condition came true after this cycle's beat.
TEST_F(AnimatorTransitionsTest, ExitTimeOnALoopIsAPointOfEachCycle) {
  const auto controller = AnimatorController::Build(
      {.parameters = {{"Moving", Type::Bool, 1.0f}},
       .states = {{.name = "Walk", .clip = Clip("walk", true)}, {.name = "Stop", .clip = Clip("stop", false)}},
       .transitions = {{.from = "Walk",
                        .to = "Stop",
                        .conditions = {{Mode::IfNot, "Moving"}},
                        .hasExitTime = true,
                        .exitTime = 0.55f}}});
  Animator& animator = Animated(controller);
  // Seven frames reach 0.7, already past this cycle's beat at 0.55. Clearing Moving now must wait
  // for 1.55: eight more frames stop at 1.5, still in Walk, and the next two cross the beat. The
  // exit time lies between frame steps, so rounding cannot shift it.
  Frames(7);
  animator.SetBool("Moving", false);
  Frames(8);
  EXPECT_TRUE(animator.IsInState("Walk"));
  EXPECT_NEAR(animator.GetNormalizedTime(), 1.5f, 1e-4f);
  Frames(2);
  EXPECT_TRUE(animator.IsInState("Stop"));
}

TEST_F(AnimatorTransitionsTest, ADurationReportsATransitionAndHoldsOthersBack) {
  // The Die transition is listed first and applies from any state, so only the running transition
  // can keep it from being taken. A duration of 0.1 s is six frames.
  const auto controller = AnimatorController::Build(
      {.parameters = {{"Attack", Type::Bool, 0.0f}, {"Die", Type::Trigger, 0.0f}},
       .states = {{.name = "Walk", .clip = Clip("walk", true)},
                  {.name = "Attack", .clip = Clip("attack", true)},
                  {.name = "Dead", .clip = Clip("dead", false)}},
       .transitions = {{.to = "Dead", .conditions = {{Mode::If, "Die"}}},
                       {.from = "Walk", .to = "Attack", .conditions = {{Mode::If, "Attack"}}, .duration = 0.1f}}});
  Animator& animator = Animated(controller);
  animator.SetBool("Attack", true);
  Frames(1);
  // The target counts as the current state from the first frame of the transition, not from its
  // end.
  EXPECT_TRUE(animator.IsInState("Attack"));
  EXPECT_TRUE(animator.IsInTransition());
  animator.SetTrigger("Die");
  // Four frames in all since Attack was set, still inside the six.
  Frames(3);
  EXPECT_TRUE(animator.IsInState("Attack"));
  // Nine frames in all: the transition is over, and the trigger, left set while it ran, now takes
  // the animator to Dead.
  Frames(5);
  EXPECT_FALSE(animator.IsInTransition());
  EXPECT_TRUE(animator.IsInState("Dead"));
}

struct SpeedCase {
  const char* label;
  float animatorSpeed;
  float stateSpeed;
  float speedParameter;
  // Normalized time after six frames: 0.1 times the three speeds. For "all together" that is 0.1 ×
  // 1.5 × 0.5 × 2 = 0.15.
  float expectedTime;
};

// A one-second clip over six frames: 0.1 of normalized time at rate 1.
TEST_F(AnimatorTransitionsTest, PlaybackRateMultipliesAllItsSpeeds) {
  const std::vector<SpeedCase> cases = {
      {"all at one", 1.0f, 1.0f, 1.0f, 0.1f},    {"animator speed", 2.0f, 1.0f, 1.0f, 0.2f},
      {"state speed", 1.0f, 0.5f, 1.0f, 0.05f},  {"speed parameter", 1.0f, 1.0f, 3.0f, 0.3f},
      {"all together", 1.5f, 0.5f, 2.0f, 0.15f}, {"parameter at zero stops", 1.0f, 1.0f, 0.0f, 0.0f},
  };
  for (const SpeedCase& c : cases) {
    SCOPED_TRACE(c.label);
    const auto controller = AnimatorController::Build({.parameters = {{"Speed", Type::Float, 1.0f}},
                                                       .states = {{.name = "Walk",
                                                                   .clip = Clip("walk", true, {}, 1.0f),
                                                                   .speed = c.stateSpeed,
                                                                   .speedParameter = "Speed"}}});
    // The three factors come from different places: the state's own speed and its parameter
    // through the controller, the animator's speed from its public field.
    Animator& animator = Animated(controller);
    animator.speed = c.animatorSpeed;
    animator.SetFloat("Speed", c.speedParameter);
    Frames(6);
    EXPECT_NEAR(animator.GetNormalizedTime(), c.expectedTime, 1e-5f);
  }
}

TEST_F(AnimatorTransitionsTest, PlayNamesAKnownStateOnLayerZero) {
  Animator& animator = Animated(IdleTo({}));
  // Both calls must fail without moving the animator: the first for its state, the second for its
  // layer although Target exists. Each leaves a warning.
  animator.Play("Nowhere");
  animator.Play("Target", 1);
  EXPECT_TRUE(animator.IsInState("Idle"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "State 'Nowhere' could not be found."));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Layer 1 does not exist."));

  // A layer of -1 is accepted, and a hash works in place of the name. No frame runs afterwards, so
  // the start time reads back exactly, and as 1.25 rather than wrapped to 0.25 on this looping
  // clip.
  animator.Play(Animator::StringToHash("Target"), -1, 1.25f);
  EXPECT_EQ(animator.GetCurrentStateName(), "Target");
  EXPECT_EQ(animator.GetCurrentStateHash(), Animator::StringToHash("Target"));
  EXPECT_FLOAT_EQ(animator.GetNormalizedTime(), 1.25f);
}

}  // namespace
}  // namespace platform::animtest
