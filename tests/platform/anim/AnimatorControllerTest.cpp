/*
 * Builds animator controllers from plain descriptions and plays them through animators. Build
 * checks the names that states, transitions and conditions refer to, logs what does not fit and
 * keeps the rest, so a faulty description still gives a usable controller. The tests cover blended
 * states, broken references, animators with nothing to play and one controller shared by several
 * animators.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AnimatorFixture.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Log.h"

namespace platform::animtest {
namespace {

using Mode = AnimatorConditionMode;
using Type = AnimatorParameterType;
using Names = std::vector<std::string>;

class AnimatorControllerTest : public AnimatorFixture {
 protected:
  // Death animations 0..2 picked by "Blend", each calling out its number.
  static std::shared_ptr<const AnimatorController> Deaths() {
    std::vector<AnimatorState::BlendMotion> blend;
    // The motions are listed from 2 down to 0, so picking the nearest must not rely on the order
    // in which they were given.
    for (int i = 2; i >= 0; --i) {
      blend.push_back(
          {static_cast<float>(i), Clip("death" + std::to_string(i), false, {{0.5f, "die" + std::to_string(i)}})});
    }
    return AnimatorController::Build({.parameters = {{"Blend", Type::Float, 0.0f}},
                                      .states = {{.name = "Death", .blendParameter = "Blend", .blend = blend}}});
  }
};

struct BlendCase {
  float blend;
  const char* expected;
};

TEST_F(AnimatorControllerTest, ABlendRaisesTheEventsOfTheNearestClip) {
  // 1.2 lies nearer to 1 and 1.6 nearer to 2. Values outside the range use the clip at that end.
  const std::vector<BlendCase> cases = {
      {0.0f, "die0"}, {1.0f, "die1"}, {1.2f, "die1"}, {1.6f, "die2"}, {5.0f, "die2"}, {-1.0f, "die0"},
  };
  for (const BlendCase& c : cases) {
    SCOPED_TRACE(c.blend);
    Animator& animator = Animated(Deaths());
    animator.SetFloat("Blend", c.blend);
    // Twelve frames run past the event at the middle of the ten-frame clip. The clip does not
    // loop, so the event comes once.
    Frames(12);
    EXPECT_EQ(recorder->functions, (Names{c.expected}));
  }
}

TEST_F(AnimatorControllerTest, ABlendWeighsTheLengthsOfItsClips) {
  const auto controller = AnimatorController::Build(
      {.parameters = {{"Speed", Type::Float, 0.5f}},
       .states = {{.name = "Locomotion",
                   .blendParameter = "Speed",
                   .blend = {{0.0f, Clip("idle", true, {}, 1.0f)}, {1.0f, Clip("walk", true, {}, 3.0f)}}}}});
  Animator& animator = Animated(controller);
  // Halfway between a clip of 1 s and one of 3 s the state lasts 2 s, so 60 frames bring it to
  // 0.5.
  Frames(60);
  EXPECT_NEAR(animator.GetNormalizedTime(), 0.5f, 1e-4f);
}

TEST_F(AnimatorControllerTest, BrokenReferencesAreLoggedAndLeftOut) {
  // The first definition of a name wins, so Attack stays a bool, and it cannot drive a speed or a
  // Greater condition. Three of the four transitions have a fault and are dropped whole; dropping
  // just the bad condition would leave a transition with no condition at all.
  const auto controller = AnimatorController::Build(
      {.parameters = {{"Attack", Type::Bool, 0.0f}, {"Attack", Type::Float, 0.0f}},
       .states = {{.name = "Walk", .clip = Clip("walk", true), .speedParameter = "Attack"},
                  {.name = "Hit", .clip = Clip("hit", false, {}, 0.0f)},
                  {.name = "Walk", .clip = Clip("again", true)}},
       .transitions = {{.from = "Walk", .to = "Nowhere"},
                       {.from = "Walk", .to = "Hit", .conditions = {{Mode::If, "Ghost"}}},
                       {.from = "Walk", .to = "Hit", .conditions = {{Mode::Greater, "Attack", 0.5f}}},
                       {.from = "Walk", .to = "Hit", .conditions = {{Mode::If, "Attack"}}}},
       .entryState = "Missing"});
  for (const char* text :
       {"Animator parameter 'Attack' is defined twice", "Animator float parameter 'Attack' does not exist",
        "Animation clip 'hit' needs a positive length; it plays as 1 second", "Animator state 'Walk' is defined twice",
        "Animator state 'Nowhere' does not exist", "Animator parameter 'Ghost' does not exist",
        "Animator condition on 'Attack' does not suit its parameter's kind",
        "Animator state 'Missing' does not exist"}) {
    EXPECT_TRUE(log.Contains(LogLevel::Error, text)) << text;
  }
  ASSERT_EQ(controller->states().size(), 2u);
  EXPECT_EQ(controller->states()[0].transitions.size(), 1u);
  // The unknown entry state falls back to the first state.
  EXPECT_EQ(controller->entryState(), 0);

  // What survived still plays.
  Animator& animator = Animated(controller);
  animator.SetBool("Attack", true);
  Frames(1);
  EXPECT_TRUE(animator.IsInState("Hit"));
}

TEST_F(AnimatorControllerTest, AnAnimatorWithoutStatesStaysQuiet) {
  Animator& empty = Animated(AnimatorController::Build({}));
  // An animator may also have no controller at all and must answer the same as one whose
  // controller has no states.
  Animator& none = Animated(nullptr, "none");
  Frames(3);
  for (const Animator* animator : {&empty, &none}) {
    EXPECT_EQ(animator->GetCurrentStateName(), "");
    EXPECT_FALSE(animator->IsInState(""));
    EXPECT_FLOAT_EQ(animator->GetNormalizedTime(), 0.0f);
  }
}

TEST_F(AnimatorControllerTest, ManyAnimatorsShareOneController) {
  const auto controller = Single(Clip("attack", true, {{0.25f, "Attack"}}));
  std::vector<EventRecorder*> recorders;
  for (int i = 0; i < 3; ++i) {
    Animator& animator = Animated(controller, "zombie" + std::to_string(i));
    // The animators start at 0, 0.1 and 0.2. Two frames later they are at 0.2, 0.3 and 0.4, so the
    // first has not yet reached the event at 0.25.
    animator.Play("Clip", 0, 0.1f * static_cast<float>(i));
    // Animated points recorder at the newest object, so it is kept here before the next call
    // replaces it.
    recorders.push_back(recorder);
  }
  Frames(2);
  EXPECT_EQ(recorders[0]->functions.size(), 0u);
  EXPECT_EQ(recorders[1]->functions.size(), 1u);
  EXPECT_EQ(recorders[2]->functions.size(), 1u);
  // The local pointer and the three animators hold the same controller; no animator made a copy.
  EXPECT_EQ(controller.use_count(), 4);
}

}  // namespace
}  // namespace platform::animtest
