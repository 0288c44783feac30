/*
 * Checks the game's sounds first as data and then as a built scene. Rendered clips are measured
 * for length and loudness, music recipes are compared note by note with their loop, and the
 * sources made by the sound setup are matched against the rendered set. The clip name links the
 * two sides, so a sound renamed on one side only fails here.
 */
#include "game/presentation/SoundRecipes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>

#include "game/presentation/SoundManager.h"
#include "game/presentation/SoundSetup.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Transform.h"
#include "support/AudioRecord.h"
#include "support/WorldFixture.h"

namespace {

using game::SoundRecipes;

// Samples are widened to int before the absolute value is taken, so -32768 gives 32768 instead of
// overflowing; an empty clip gives 0.
int Peak(const platform::AudioClip& clip) {
  int peak = 0;
  for (const std::int16_t sample : clip.samples) peak = std::max(peak, std::abs(sample));
  return peak;
}

TEST(SoundRecipesTest, EverySoundIsAudibleWithoutClippingAndNamedOnce) {
  std::set<std::string> names;
  for (const auto& [name, clip] : SoundRecipes::Rendered()) {
    EXPECT_TRUE(names.insert(name).second) << name;
    EXPECT_GT(clip.length(), 0.0f) << name;
    EXPECT_GT(Peak(clip), 32767 / 10) << name;
    EXPECT_LT(Peak(clip), 32767) << name << " clips";
  }
}

TEST(SoundRecipesTest, MusicLoopsAreWholeBarsSeveralSecondsLong) {
  for (const SoundRecipes::Sound& sound : SoundRecipes::All()) {
    if (sound.name != SoundRecipes::kMenuMusic && sound.name != SoundRecipes::kBattleMusic) continue;
    EXPECT_GE(sound.length, 5.0f) << sound.name;
    for (const platform::SoundSynth::Cue& cue : sound.cues) {
      EXPECT_LE(cue.start + cue.recipe.duration, sound.length + 1e-4f) << sound.name << ": a note runs over the loop";
    }
  }
}

class SoundSetupTest : public testing_support::WorldFixture {};

TEST_F(SoundSetupTest, EverySourcePlaysAClipTheRecipesMake) {
  testing_support::AddNullAudio(world);
  const game::SoundManager& sound = game::SoundSetup::Build(scene());
  std::set<std::string> made;
  for (const auto& [name, clip] : SoundRecipes::Rendered()) made.insert(name);
  std::set<std::string> used;
  for (const platform::Transform* child : sound.transform().children()) {
    const auto* source = child->gameObject().GetComponent<platform::AudioSource>();
    ASSERT_NE(source, nullptr) << child->gameObject().name();
    EXPECT_TRUE(made.contains(source->clip)) << source->clip;
    used.insert(source->clip);
  }
  EXPECT_EQ(used, made) << "every sound made has a source";
  // Equal sets would still pass if two listed sources shared a clip, so the total of both lists
  // must match the number of distinct names too.
  EXPECT_EQ(sound.musicSources.size() + sound.sfxSources.size(), used.size());
}

}  // namespace
