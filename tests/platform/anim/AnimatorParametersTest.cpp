/*
 * Checks how an animator stores and resets its parameters. The fixture builds a controller with a
 * parameter of each kind and two looping states, and each test puts it on an animator in the
 * fixture's world. Values go in through the setters and come back through the getters, while the
 * captured log shows whether a lookup failed. Later tests move the animator off its entry state
 * and then reset it by Rebind or by deactivating its object. Calls made without a frame in between
 * show that an effect is immediate.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AnimatorFixture.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Log.h"

namespace platform::animtest {
namespace {

class AnimatorParametersTest : public AnimatorFixture {
 protected:
  std::shared_ptr<const AnimatorController> Unit() {
    // Speed and Kind start off zero, so a test can tell a restored default from a cleared slot. No
    // transitions are given, so the state changes through Play or a reset and never by stepping.
    // Walk is listed first and is the entry state.
    return AnimatorController::Build(
        {.parameters = {{"Attack", AnimatorParameterType::Bool, 0.0f},
                        {"Speed", AnimatorParameterType::Float, 0.25f},
                        {"Kind", AnimatorParameterType::Int, 2.0f},
                        {"Die", AnimatorParameterType::Trigger, 0.0f}},
         .states = {{.name = "Walk", .clip = Clip("walk", true)}, {.name = "Other", .clip = Clip("other", true)}}});
  }
};

TEST_F(AnimatorParametersTest, StartAtTheirDefaults) {
  Animator& animator = Animated(Unit());
  EXPECT_FALSE(animator.GetBool("Attack"));
  EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 0.25f);
  EXPECT_EQ(animator.GetInteger("Kind"), 2);
  EXPECT_FALSE(animator.GetTrigger("Die"));
}

struct RoundTrip {
  const char* label;
  std::function<void(Animator&)> set;
  std::function<bool(const Animator&)> holds;
};

// Names and ids reach the same slot both ways.
TEST_F(AnimatorParametersTest, SetByNameOrIdReadsBackBothWays) {
  const int attack = Animator::StringToHash("Attack");
  const int speed = Animator::StringToHash("Speed");
  const int kind = Animator::StringToHash("Kind");
  const int die = Animator::StringToHash("Die");
  const std::vector<RoundTrip> cases = {
      {"bool by name", [](Animator& a) { a.SetBool("Attack", true); },
       [attack](const Animator& a) { return a.GetBool(attack); }},
      {"bool by id", [attack](Animator& a) { a.SetBool(attack, true); },
       [](const Animator& a) { return a.GetBool("Attack"); }},
      {"float by name", [](Animator& a) { a.SetFloat("Speed", 1.5f); },
       [speed](const Animator& a) { return a.GetFloat(speed) == 1.5f; }},
      {"float by id", [speed](Animator& a) { a.SetFloat(speed, -2.0f); },
       [](const Animator& a) { return a.GetFloat("Speed") == -2.0f; }},
      {"int by name", [](Animator& a) { a.SetInteger("Kind", 7); },
       [kind](const Animator& a) { return a.GetInteger(kind) == 7; }},
      {"int by id", [kind](Animator& a) { a.SetInteger(kind, -3); },
       [](const Animator& a) { return a.GetInteger("Kind") == -3; }},
      {"trigger by name", [](Animator& a) { a.SetTrigger("Die"); },
       [die](const Animator& a) { return a.GetTrigger(die); }},
      {"trigger by id, then reset by name",
       [die](Animator& a) {
         a.SetTrigger(die);
         a.ResetTrigger("Die");
       },
       [](const Animator& a) { return !a.GetTrigger("Die"); }},
  };
  // Each case gets a new animator, so a value left by one setter cannot satisfy the check of the
  // next.
  for (const RoundTrip& c : cases) {
    SCOPED_TRACE(c.label);
    Animator& animator = Animated(Unit());
    c.set(animator);
    EXPECT_TRUE(c.holds(animator));
  }
  // A failed lookup would log a warning, so an empty log shows that the names and the hashed ids
  // were all found.
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(AnimatorParametersTest, UnknownParametersWarnOncePerNameAndChangeNothing) {
  Animator& first = Animated(Unit());
  Animator& second = Animated(Unit(), "second");
  first.SetFloat("Missing", 1.0f);
  first.SetBool("Missing", true);
  second.SetTrigger("Missing");
  EXPECT_FALSE(second.GetBool("Missing"));
  // Four calls on two animators, through float, bool and trigger access, still give one warning:
  // the repeat is judged by the name, not by the animator or the kind asked for.
  EXPECT_EQ(log.Count(LogLevel::Warning, "Parameter 'Missing' does not exist."), 1);

  // A parameter of another kind is missing for that kind.
  first.SetFloat("Attack", 1.0f);
  EXPECT_EQ(log.Count(LogLevel::Warning, "Parameter 'Attack' does not exist."), 1);
  EXPECT_FALSE(first.GetBool("Attack"));

  const int id = Animator::StringToHash("Ghost");
  first.SetInteger(id, 4);
  // The 4 was not stored anywhere, so an unknown integer reads as 0. An id has no name to print,
  // so the warning shows the number itself.
  EXPECT_EQ(first.GetInteger(id), 0);
  EXPECT_EQ(log.Count(LogLevel::Warning, "Parameter '" + std::to_string(id) + "' does not exist."), 1);
  // One entry each for Missing, Attack and the id; the failed reads added none.
  EXPECT_EQ(log.Entries().size(), 3u);
}

TEST_F(AnimatorParametersTest, RebindRestoresDefaultsAndTheEntryState) {
  Animator& animator = Animated(Unit());
  animator.SetBool("Attack", true);
  animator.SetFloat("Speed", 3.0f);
  animator.SetTrigger("Die");
  // Leaves both the entry state and time zero, so Rebind has a state and a time to undo as well as
  // parameters.
  animator.Play("Other", 0, 0.5f);
  animator.Rebind();
  EXPECT_FALSE(animator.GetBool("Attack"));
  EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 0.25f);
  EXPECT_FALSE(animator.GetTrigger("Die"));
  EXPECT_TRUE(animator.IsInState("Walk"));
  EXPECT_FLOAT_EQ(animator.GetNormalizedTime(), 0.0f);
}

// Pooled units come back fresh; a disabled component only pauses.
TEST_F(AnimatorParametersTest, DeactivatingTheObjectResetsDisablingTheComponentFreezes) {
  Animator& animator = Animated(Unit());
  animator.SetBool("Attack", true);
  animator.Play("Other");
  Frames(3);
  animator.SetEnabled(false);
  Frames(3);
  animator.SetEnabled(true);
  EXPECT_TRUE(animator.IsInState("Other"));
  // Three enabled frames at 0.1 each give 0.3. Had the three disabled frames counted, this would
  // read 0.6.
  EXPECT_NEAR(animator.GetNormalizedTime(), 0.3f, 1e-4f);
  EXPECT_TRUE(animator.GetBool("Attack"));

  // No frame runs between the two calls or before the checks, so the reset must be complete once
  // the object is active again.
  animator.gameObject().SetActive(false);
  animator.gameObject().SetActive(true);
  EXPECT_TRUE(animator.IsInState("Walk"));
  EXPECT_FLOAT_EQ(animator.GetNormalizedTime(), 0.0f);
  EXPECT_FALSE(animator.GetBool("Attack"));
}

}  // namespace
}  // namespace platform::animtest
