/*
 * Checks when an effect plays, restarts and ends, by running world frames and reading isPlaying
 * and time. Effect() builds a playing or silent effect, and the tests then drive it through Play,
 * Stop, its object's active state or the passing of its duration. Only running out by itself
 * triggers the stop action; Stop and looping do not.
 */
#include <gtest/gtest.h>

#include "platform/render/ParticleSystem.h"
#include "support/WorldFixture.h"

namespace {

using platform::GameObject;
using platform::ParticleSystem;
using StopAction = ParticleSystem::StopAction;

class ParticleSystemTest : public testing_support::WorldFixture {
 protected:
  ParticleSystem& Effect(float duration, bool playOnAwake = true) {
    // The scope stays open until the fields are set, so the effect starts with the given duration
    // and playOnAwake and not with its defaults.
    const platform::Scene::BuildScope scope(scene());
    auto& effect = Create("effect").AddComponent<ParticleSystem>();
    effect.duration = duration;
    effect.playOnAwake = playOnAwake;
    return effect;
  }
};

TEST_F(ParticleSystemTest, PlaysWhenEnabledUnlessToldNotTo) {
  EXPECT_TRUE(Effect(1.0f).isPlaying());
  ParticleSystem& quiet = Effect(1.0f, false);
  EXPECT_FALSE(quiet.isPlaying());
  quiet.Play();
  EXPECT_TRUE(quiet.isPlaying());
}

TEST_F(ParticleSystemTest, PlayRestartsARunningPlayback) {
  ParticleSystem& effect = Effect(1.0f);
  Frames(10);
  ASSERT_GT(effect.time(), 0.0f);
  effect.Play();
  EXPECT_EQ(effect.time(), 0.0f);
  EXPECT_TRUE(effect.isPlaying());
}

struct EndCase {
  // This becomes part of the test's name, where GoogleTest accepts only letters, digits and
  // underscores.
  const char* name;
  bool looping;
  StopAction stopAction;
  bool playingAfter;
  bool activeAfter;
};

class ParticleSystemEndTest : public ParticleSystemTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(ParticleSystemEndTest, PastItsDuration) {
  ParticleSystem& effect = Effect(0.5f);
  // The effect is already playing here, so looping and the stop action have to be read when the
  // end is reached, not at the start.
  effect.looping = GetParam().looping;
  effect.stopAction = GetParam().stopAction;
  Seconds(0.6f);
  EXPECT_EQ(effect.isPlaying(), GetParam().playingAfter);
  EXPECT_EQ(effect.gameObject().activeSelf(), GetParam().activeAfter);
  if (GetParam().looping) {
    // A loop wraps its time: 0.6 seconds into a 0.5 second effect leaves about 0.1.
    EXPECT_GT(effect.time(), 0.0f);
    EXPECT_LT(effect.time(), 0.5f);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ParticleSystemEndTest,
                         ::testing::Values(EndCase{"StopsAndStays", false, StopAction::None, false, true},
                                           EndCase{"StopsAndDisablesItsObject", false, StopAction::Disable, false,
                                                   false},
                                           EndCase{"LoopsOn", true, StopAction::Disable, true, true}),
                         [](const ::testing::TestParamInfo<EndCase>& info) { return info.param.name; });

TEST_F(ParticleSystemTest, StopEndsAtOnceWithoutTheStopAction) {
  ParticleSystem& effect = Effect(1.0f);
  // Disable is set so that an object still active after Stop proves the action was skipped.
  effect.stopAction = StopAction::Disable;
  Frames(5);
  effect.Stop();
  EXPECT_FALSE(effect.isPlaying());
  EXPECT_EQ(effect.time(), 0.0f);
  EXPECT_TRUE(effect.gameObject().activeSelf());
}

TEST_F(ParticleSystemTest, ComesBackFromTheStartWhenReenabled) {
  ParticleSystem& effect = Effect(1.0f);
  Frames(20);
  effect.gameObject().SetActive(false);
  EXPECT_FALSE(effect.isPlaying());
  effect.gameObject().SetActive(true);
  EXPECT_TRUE(effect.isPlaying());
  // Twenty frames had passed before the object was switched off, so zero means a new start and not
  // a resumed one.
  EXPECT_EQ(effect.time(), 0.0f);
}

}  // namespace
