/*
 * Renders short recipes to samples and checks them by measurement rather than against stored
 * audio: Peak gives the loudness of a window and Crossings its pitch. Tone builds a steady 440 Hz
 * recipe, which the parameterised tests run once for each waveform. The plain tests cover the
 * noise seed, the pitch glide, clamping, mixing cues on a timeline and the empty clip.
 */
#include "platform/audio/SoundSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

using platform::AudioClip;
using platform::SoundRecipe;
using platform::SoundSynth;
using Waveform = SoundRecipe::Waveform;

// The end of the window is cut to the clip, its start is not, so from must not lie past the last
// sample. The result is an int because the magnitude of -32768 does not fit in 16 bits.
int Peak(const AudioClip& clip, std::size_t from, std::size_t to) {
  const auto begin = clip.samples.begin() + static_cast<std::ptrdiff_t>(from);
  const auto end = clip.samples.begin() + static_cast<std::ptrdiff_t>(std::min(to, clip.samples.size()));
  int peak = 0;
  std::for_each(begin, end, [&peak](std::int16_t sample) { peak = std::max(peak, std::abs(sample)); });
  return peak;
}
int Peak(const AudioClip& clip) { return Peak(clip, 0, clip.samples.size()); }

// Sign changes in a window, twice the frequency there.
int Crossings(const AudioClip& clip, std::size_t from, std::size_t to) {
  // Zero counts as positive, so silence adds no crossings. Each step looks one sample back, hence
  // the start at from + 1, and to must not exceed the clip's size.
  int crossings = 0;
  for (std::size_t i = from + 1; i < to; ++i) {
    if ((clip.samples[i - 1] < 0) != (clip.samples[i] < 0)) ++crossings;
  }
  return crossings;
}

// Equal start and end frequencies hold the pitch steady; 0.01 is the attack and 0.2 the duration,
// both in seconds.
SoundRecipe Tone(Waveform waveform, float volume) { return {waveform, 440.0f, 440.0f, 0.01f, 0.05f, 0.2f, volume}; }

class SoundSynthWaveformTest : public testing::TestWithParam<Waveform> {};

TEST_P(SoundSynthWaveformTest, LastsItsDurationAndPeaksAtItsVolume) {
  const AudioClip clip = SoundSynth::Render(Tone(GetParam(), 0.6f));
  EXPECT_EQ(clip.sampleRate, SoundSynth::kSampleRate);
  EXPECT_EQ(clip.samples.size(), static_cast<std::size_t>(0.2f * SoundSynth::kSampleRate));
  EXPECT_FLOAT_EQ(clip.length(), 0.2f);
  // At volume 0.6 the peak may reach 19660 plus one step for rounding. The lower bound is 16383,
  // since the samples need not land exactly on the crest of the wave.
  EXPECT_LE(Peak(clip), static_cast<int>(0.6f * 32767.0f) + 1);
  EXPECT_GE(Peak(clip), static_cast<int>(0.5f * 32767.0f));
}

TEST_P(SoundSynthWaveformTest, RisesFromAndFallsToSilence) {
  const AudioClip clip = SoundSynth::Render(Tone(GetParam(), 1.0f));
  const std::size_t size = clip.samples.size();
  EXPECT_EQ(clip.samples.front(), 0);
  EXPECT_LT(Peak(clip, 0, 20), 32767 / 5) << "the attack takes 10 ms";
  EXPECT_LT(Peak(clip, size - 20, size), 32767 / 50) << "the fall ends in silence";
}

TEST_P(SoundSynthWaveformTest, SameRecipeAndSeedGiveTheSameSamples) {
  EXPECT_EQ(SoundSynth::Render(Tone(GetParam(), 0.5f), 7).samples,
            SoundSynth::Render(Tone(GetParam(), 0.5f), 7).samples);
}

INSTANTIATE_TEST_SUITE_P(Waveforms, SoundSynthWaveformTest,
                         testing::Values(Waveform::Sine, Waveform::Square, Waveform::Saw, Waveform::Noise));

TEST(SoundSynthTest, NoiseFollowsItsSeed) {
  EXPECT_NE(SoundSynth::Render(Tone(Waveform::Noise, 0.5f), 1).samples,
            SoundSynth::Render(Tone(Waveform::Noise, 0.5f), 2).samples);
}

TEST(SoundSynthTest, PitchGlidesFromStartToEndFrequency) {
  const SoundRecipe rising{Waveform::Sine, 200.0f, 800.0f, 0.0f, 0.0f, 1.0f, 0.5f};
  const AudioClip clip = SoundSynth::Render(rising);
  // A tenth of a second of samples. The pitch already moves within it, so the expected counts are
  // not exactly those of 200 and 800 Hz: 42 crossings mean 210 Hz and 156 mean 780 Hz.
  const std::size_t window = SoundSynth::kSampleRate / 10;
  // 100 ms at about 200 Hz, then at about 800 Hz.
  EXPECT_NEAR(Crossings(clip, 0, window), 2 * 21, 4);
  EXPECT_NEAR(Crossings(clip, clip.samples.size() - window, clip.samples.size()), 2 * 78, 8);
}

TEST(SoundSynthTest, VolumeAboveFullScaleIsClamped) {
  const AudioClip clip = SoundSynth::Render(Tone(Waveform::Square, 3.0f));
  // Samples have 16 bits, so the one value that could exceed this bound is -32768, with a
  // magnitude of 32768.
  EXPECT_LE(Peak(clip), 32767);
  EXPECT_GE(Peak(clip), 32000);
}

TEST(SoundSynthTest, MixPlacesCuesInTimeAndCutsAtItsLength) {
  const SoundRecipe beep = Tone(Waveform::Sine, 0.4f);
  // Each beep lasts 0.2 s: the first fills 0.1 to 0.3 s, the second would run to 1.1 s and is cut
  // at 1.0 s.
  const AudioClip clip = SoundSynth::Mix({{0.1f, beep}, {0.9f, beep}}, 1.0f);
  const std::size_t rate = SoundSynth::kSampleRate;
  ASSERT_EQ(clip.samples.size(), rate);
  EXPECT_EQ(Peak(clip, 0, rate / 10), 0) << "silence before the first cue";
  EXPECT_GT(Peak(clip, rate / 10, rate * 3 / 10), 0);
  // The extra sample leaves room for rounding where the first cue ends.
  EXPECT_EQ(Peak(clip, rate * 3 / 10 + 1, rate * 9 / 10), 0) << "silence between the cues";
  EXPECT_GT(Peak(clip, rate * 9 / 10, rate), 0) << "the second cue is cut, not dropped";
}

TEST(SoundSynthTest, OverlappingCuesAddUpAndClipAtFullScale) {
  const SoundRecipe loud = Tone(Waveform::Square, 0.8f);
  const AudioClip one = SoundSynth::Mix({{0.0f, loud}}, 0.2f);
  // Both cues start together with the same wave, so they add in step to 1.6 times full scale.
  const AudioClip two = SoundSynth::Mix({{0.0f, loud}, {0.0f, loud}}, 0.2f);
  EXPECT_LT(Peak(one), 32767);
  EXPECT_EQ(Peak(two), 32767);
}

TEST(SoundSynthTest, EmptyRecipeGivesAnEmptyClip) {
  SoundRecipe none = Tone(Waveform::Sine, 0.5f);
  none.duration = 0.0f;
  EXPECT_TRUE(SoundSynth::Render(none).samples.empty());
  EXPECT_FLOAT_EQ(SoundSynth::Render(none).length(), 0.0f);
}

}  // namespace
