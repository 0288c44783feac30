/*
 * Renders recipes by adding them into a float buffer, which ToClip then turns into 16-bit samples.
 * Render places one recipe at the start; Mix lays its cues over one buffer at their start times.
 * AddInto does the synthesis, multiplying wave, envelope and volume for each sample. Limiting
 * waits for ToClip, so overlapping cues are summed in full first.
 */
#include "platform/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/core/Mathf.h"

namespace platform {

namespace {

constexpr float kTwoPi = 6.28318530718f;
constexpr float kFullScale = 32767.0f;

// A small generator of its own, so the sounds do not depend on, or disturb,
// the game's random sequence.
class Noise {
 public:
  // This generator would stay at 0 for ever from a state of 0, so a zero seed is replaced.
  explicit Noise(std::uint32_t seed) : state_(seed != 0 ? seed : 0x9E3779B9u) {}

  // Uniform in [-1, 1).
  float Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The upper 24 bits fit a float exactly; divided by 2^23 they span 0 to just under 2, and the
    // subtraction centres them on 0.
    return static_cast<float>(state_ >> 8) / 8388608.0f - 1.0f;
  }

 private:
  std::uint32_t state_;
};

std::size_t SampleCount(float seconds) {
  // Zero or negative times give 0, so a cue with a negative start begins at the clip's first
  // sample.
  return seconds > 0.0f ? static_cast<std::size_t>(std::lround(seconds * SoundSynth::kSampleRate)) : 0;
}

float FrequencyAt(const SoundRecipe& recipe, float progress) {
  if (recipe.startFrequency > 0.0f && recipe.endFrequency > 0.0f) {
    // Equal times give equal ratios: 440 to 880 Hz passes about 622 Hz halfway. This needs both
    // ends above 0; otherwise the glide is linear.
    return recipe.startFrequency * std::pow(recipe.endFrequency / recipe.startFrequency, progress);
  }
  return Mathf::Lerp(recipe.startFrequency, recipe.endFrequency, progress);
}

// The fall is squared so hits die away quickly, the way struck things do.
float EnvelopeAt(const SoundRecipe& recipe, float time) {
  float level = 1.0f;
  if (recipe.attack > 0.0f && time < recipe.attack) level = time / recipe.attack;
  const float remaining = recipe.duration - time;
  if (recipe.decay > 0.0f && remaining < recipe.decay) {
    const float fall = std::max(remaining, 0.0f) / recipe.decay;
    // The lower of rise and fall wins, so the two may overlap in a short sound. With a decay of
    // 0.1 s and 0.05 s left, the fall gives 0.25.
    level = std::min(level, fall * fall);
  }
  return level;
}

float WaveAt(SoundRecipe::Waveform waveform, float phase, float noise) {
  switch (waveform) {
    case SoundRecipe::Waveform::Sine:
      return std::sin(kTwoPi * phase);
    case SoundRecipe::Waveform::Square:
      return phase < 0.5f ? 1.0f : -1.0f;
    case SoundRecipe::Waveform::Saw:
      return 2.0f * phase - 1.0f;
    case SoundRecipe::Waveform::Noise:
      return noise;
  }
  return 0.0f;
}

void AddInto(const SoundRecipe& recipe, std::uint32_t seed, std::size_t offset, std::vector<float>& mix) {
  const std::size_t count = SampleCount(recipe.duration);
  const float volume = Mathf::Clamp01(recipe.volume);
  Noise noise(seed);
  float held = noise.Next();
  float phase = 0.0f;  // in cycles
  // A count above 0 means the duration is positive, so the division by it below is never by zero.
  for (std::size_t i = 0; i < count && offset + i < mix.size(); ++i) {
    const float time = static_cast<float>(i) / SoundSynth::kSampleRate;
    mix[offset + i] += WaveAt(recipe.waveform, phase, held) * EnvelopeAt(recipe, time) * volume;
    // Adding up the phase, rather than deriving it from the time, keeps the wave unbroken while
    // the pitch glides. At 441 Hz each sample adds 0.02 cycles.
    phase += FrequencyAt(recipe, time / recipe.duration) / SoundSynth::kSampleRate;
    if (phase >= 1.0f) {
      // Removes whole cycles, however many one step covered, and keeps the remainder so the pitch
      // does not drift.
      phase -= std::floor(phase);
      held = noise.Next();
    }
  }
}

AudioClip ToClip(const std::vector<float>& mix) {
  AudioClip clip;
  clip.sampleRate = SoundSynth::kSampleRate;
  clip.samples.reserve(mix.size());
  for (const float value : mix) {
    clip.samples.push_back(static_cast<std::int16_t>(std::lround(std::clamp(value, -1.0f, 1.0f) * kFullScale)));
  }
  return clip;
}

}  // namespace

AudioClip SoundSynth::Render(const SoundRecipe& recipe, std::uint32_t seed) {
  std::vector<float> mix(SampleCount(recipe.duration), 0.0f);
  AddInto(recipe, seed, 0, mix);
  return ToClip(mix);
}

AudioClip SoundSynth::Mix(const std::vector<Cue>& cues, float length, std::uint32_t seed) {
  std::vector<float> mix(SampleCount(length), 0.0f);
  // Each cue gets a seed of its own, so layered noises do not move in step.
  std::uint32_t cueSeed = seed;
  for (const Cue& cue : cues) AddInto(cue.recipe, cueSeed++, SampleCount(cue.start), mix);
  return ToClip(mix);
}

}  // namespace platform
