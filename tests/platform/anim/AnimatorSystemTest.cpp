/*
 * Checks when animators are stepped within a frame and which of them take part. AnimatorSystem
 * steps the enabled animators together after the behaviours' Update calls, so the tests run whole
 * frames and read normalized time to see who moved. Its animatorCount shows joining and leaving,
 * including changes made by an event handler while a pass is under way.
 */
#include <gtest/gtest.h>

#include "AnimatorFixture.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/AnimatorSystem.h"

namespace platform::animtest {
namespace {

using Type = AnimatorParameterType;

// Sets the trigger in its Update; made after the animator, so it runs later.
class Striker : public Behaviour {
 public:
  explicit Striker(Animator& animator) : animator_(animator) {}
  void Update() override { animator_.SetTrigger("Die"); }

 private:
  Animator& animator_;
};

class AnimatorSystemTest : public AnimatorFixture {};

TEST_F(AnimatorSystemTest, AnimatorsStepAfterEveryUpdate) {
  const auto controller = AnimatorController::Build(
      {.parameters = {{"Die", Type::Trigger, 0.0f}},
       .states = {{.name = "Walk", .clip = Clip("walk", true)}, {.name = "Dead", .clip = Clip("dead", false)}},
       .transitions = {{.to = "Dead", .conditions = {{AnimatorConditionMode::If, "Die"}}}}});
  Animator& animator = Animated(controller);
  Create("striker").AddComponent<Striker>(animator);
  // One frame is the point here: the trigger set during Update must be seen by the step of the
  // same frame. If the animator stepped in its own Update, ahead of the Striker, it would still be
  // in Walk.
  Frames(1);
  EXPECT_TRUE(animator.IsInState("Dead"));
}

TEST_F(AnimatorSystemTest, AnimatorsJoinWhenEnabledAndLeaveWhenDisabledOrGone) {
  const auto controller = Single(Clip("clip", true));
  Animator& first = Animated(controller, "first");
  Animator& second = Animated(controller, "second");
  Animator& third = Animated(controller, "third");
  AnimatorSystem& system = *world.GetSystem<AnimatorSystem>();
  EXPECT_EQ(system.animatorCount(), 3);

  first.gameObject().SetActive(false);
  scene().Destroy(second.gameObject());
  Frames(1);
  // Three animators less the deactivated first and the destroyed second leave the third.
  EXPECT_EQ(system.animatorCount(), 1);
  Frames(2);
  EXPECT_NEAR(third.GetNormalizedTime(), 0.3f, 1e-4f);

  first.gameObject().SetActive(true);
  Frames(1);
  EXPECT_EQ(system.animatorCount(), 2);
  // Deactivation reset the first animator, so its one frame since then gives 0.1.
  EXPECT_NEAR(first.GetNormalizedTime(), 0.1f, 1e-4f);
}

// A handler that turns other animators off or on mid-pass must not make
// the pass skip or repeat anyone.
TEST_F(AnimatorSystemTest, HandlersMayEnableAndDisableAnimatorsMidPass) {
  const auto quiet = Single(Clip("clip", true));
  // The first step runs from 0 to 0.1 and crosses 0.05, so the handler fires in frame one. The
  // second step, 0.1 to 0.2, does not fire it again.
  Animator& trigger = Animated(Single(Clip("clip", true, {{0.05f, "toggle"}})), "trigger");
  // Animated points `recorder` at the newest object, so the one for this animator must be kept
  // before the next call.
  EventRecorder& triggerRecorder = *recorder;
  Animator& victim = Animated(quiet, "victim");
  Animator& sleeper = Animated(quiet, "sleeper");
  Animator& bystander = Animated(quiet, "bystander");
  sleeper.SetEnabled(false);
  triggerRecorder.onEvent = [&](const AnimationEvent&) {
    victim.SetEnabled(false);
    sleeper.SetEnabled(true);
  };
  Frames(1);
  // The victim was turned off before its turn came, so it did not move at all.
  EXPECT_FLOAT_EQ(victim.GetNormalizedTime(), 0.0f);
  // An animator enabled during a pass waits for the next one; the frame after this takes it to
  // 0.1.
  EXPECT_FLOAT_EQ(sleeper.GetNormalizedTime(), 0.0f);
  EXPECT_NEAR(bystander.GetNormalizedTime(), 0.1f, 1e-4f);
  EXPECT_NEAR(trigger.GetNormalizedTime(), 0.1f, 1e-4f);
  Frames(1);
  EXPECT_NEAR(sleeper.GetNormalizedTime(), 0.1f, 1e-4f);
  EXPECT_NEAR(bystander.GetNormalizedTime(), 0.2f, 1e-4f);
  EXPECT_EQ(world.GetSystem<AnimatorSystem>()->animatorCount(), 3);
}

}  // namespace
}  // namespace platform::animtest
