#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundRecipe.h"

namespace platform {

// Turns recipes into samples, so the game ships sounds as a handful of
// numbers. The same recipe and seed always give the same samples.
class SoundSynth {
 public:
  static constexpr int kSampleRate = 22050;

  // A recipe placed at a time within a longer clip.
  struct Cue {
    float start = 0.0f;  // seconds
    SoundRecipe recipe;
  };

  // The recipe alone, duration × rate samples long; its peak stays within
  // its volume. The seed drives the noise.
  static AudioClip Render(const SoundRecipe& recipe, std::uint32_t seed = 1);
  // The cues added together into a clip `length` seconds long: what runs
  // past the end is cut, and the sum is clipped to full scale. Layered
  // effects and short loops of notes are made this way.
  static AudioClip Mix(const std::vector<Cue>& cues, float length, std::uint32_t seed = 1);
};

}  // namespace platform
