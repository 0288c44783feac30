/*
 * Checks the mixer sample by sample. Clips are added by name, Play starts a voice on one, and Mix
 * fills a buffer of floats that is compared with values worked out by hand. The tests use a mixer
 * rate of 100 and tiny clips, so each output position can be traced to a clip sample. They cover
 * volume, stepping, looping, summing, replaced clips and the limit on voices.
 */
#include "platform/audio/SoftwareMixer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using platform::AudioClip;
using platform::AudioVoice;
using platform::SoftwareMixer;

// A clip of the given 16-bit samples at `rate`.
AudioClip Clip(std::vector<std::int16_t> samples, int rate = 100) {
  AudioClip clip;
  clip.sampleRate = rate;
  clip.samples = std::move(samples);
  return clip;
}

std::vector<float> Mixed(SoftwareMixer& mixer, int frames) {
  // The buffer starts at 99, far outside the mixed range, so a sample that Mix left unwritten or
  // merely added to would show up.
  std::vector<float> out(static_cast<std::size_t>(frames), 99.0f);
  mixer.Mix(out.data(), frames);
  return out;
}

constexpr std::int16_t kHalf = 16384;  // 0.5 once mixed

TEST(SoftwareMixerTest, PlaysAClipOnceAtItsVolumeThenFreesTheVoice) {
  SoftwareMixer mixer(100);
  mixer.AddClip("beep", Clip({kHalf, kHalf, -kHalf}));
  mixer.SetMasterVolume(0.5f);
  const AudioVoice voice = mixer.Play("beep", 0.8f, 1.0f, false);
  ASSERT_NE(voice, 0u);
  // Each sample is scaled by the voice volume and the master volume: 0.5 * 0.8 * 0.5 = 0.2. The
  // clip has three samples, so the last two frames are silence and the voice is freed.
  EXPECT_EQ(Mixed(mixer, 5), (std::vector<float>{0.2f, 0.2f, -0.2f, 0.0f, 0.0f}));
  EXPECT_FALSE(mixer.IsActive(voice));
}

// Pitch and a clip made at another rate both change the step through the
// clip; between samples the mixer reads linearly.
TEST(SoftwareMixerTest, StepsThroughTheClipByRateAndPitch) {
  struct Case {
    std::vector<std::int16_t> samples;
    int clipRate;
    float pitch;
    std::vector<float> expected;
  };
  // The step is the clip rate over the mixer rate, times the pitch. At rate 50 it is 0.5, so the
  // positions 0, 0.5, 1 and 1.5 read 0.5, 0.25, 0 and 0. In the last case a pitch of 100 acts as
  // 4, so positions 0, 4 and 8 are read and the fourth is past the end.
  const Case cases[] = {
      {{0, 0, kHalf, 0}, 100, 2.0f, {0.0f, 0.5f, 0.0f, 0.0f}},  // every other sample
      {{kHalf, 0}, 50, 1.0f, {0.5f, 0.25f, 0.0f, 0.0f}},         // half steps
      // Pitch is capped at four times.
      {{0, 0, 0, 0, kHalf, 0, 0, 0, kHalf}, 100, 100.0f, {0.0f, 0.5f, 0.5f, 0.0f}},
  };
  for (const Case& c : cases) {
    SoftwareMixer mixer(100);
    mixer.AddClip("ramp", Clip(c.samples, c.clipRate));
    mixer.Play("ramp", 1.0f, c.pitch, false);
    const std::vector<float> out = Mixed(mixer, 4);
    for (std::size_t i = 0; i < out.size(); ++i) {
      EXPECT_FLOAT_EQ(out[i], c.expected[i]) << "rate " << c.clipRate << " pitch " << c.pitch << " sample " << i;
    }
  }
}

TEST(SoftwareMixerTest, LoopsPausesAndStops) {
  SoftwareMixer mixer(100);
  mixer.AddClip("hum", Clip({kHalf, -kHalf}));
  const AudioVoice voice = mixer.Play("hum", 1.0f, 1.0f, true);
  // Five frames over a clip of two samples end after its first sample, so the second, -0.5, is
  // next when the voice resumes.
  EXPECT_EQ(Mixed(mixer, 5), (std::vector<float>{0.5f, -0.5f, 0.5f, -0.5f, 0.5f}));
  mixer.Pause(voice);
  EXPECT_EQ(Mixed(mixer, 2), (std::vector<float>{0.0f, 0.0f}));
  // A paused voice gives silence but keeps its place, unlike a stopped one.
  EXPECT_TRUE(mixer.IsActive(voice));
  mixer.Resume(voice);
  EXPECT_EQ(Mixed(mixer, 2), (std::vector<float>{-0.5f, 0.5f}));  // goes on where it paused
  mixer.Stop(voice);
  EXPECT_FALSE(mixer.IsActive(voice));
  EXPECT_EQ(Mixed(mixer, 1), (std::vector<float>{0.0f}));
}

TEST(SoftwareMixerTest, SumsVoicesWithinFullScale) {
  SoftwareMixer mixer(100);
  mixer.AddClip("loud", Clip({kHalf, -kHalf, kHalf}));
  mixer.AddClip("quiet", Clip({kHalf, kHalf, kHalf}));
  mixer.Play("loud", 1.0f, 1.0f, false);
  mixer.Play("loud", 1.0f, 1.0f, false);
  mixer.Play("quiet", 0.5f, 1.0f, false);
  // The first and last frames add up to 0.5 + 0.5 + 0.25 = 1.25 and are limited to 1. The middle
  // one, -0.5 - 0.5 + 0.25 = -0.75, is in range and stays as it is, so the limit applies to the
  // sum and not to each voice.
  EXPECT_EQ(Mixed(mixer, 3), (std::vector<float>{1.0f, -0.75f, 1.0f}));
}

TEST(SoftwareMixerTest, ReplacingAClipStopsTheVoicesOfTheOldOne) {
  SoftwareMixer mixer(100);
  mixer.AddClip("shot", Clip({kHalf, kHalf, kHalf}));
  // Looping, so this voice would not end by itself; only the replacement can make it inactive.
  const AudioVoice old = mixer.Play("shot", 1.0f, 1.0f, true);
  mixer.AddClip("shot", Clip({-kHalf}));
  EXPECT_FALSE(mixer.IsActive(old));
  EXPECT_EQ(Mixed(mixer, 1), (std::vector<float>{0.0f}));
  mixer.Play("shot", 1.0f, 1.0f, false);
  EXPECT_EQ(Mixed(mixer, 1), (std::vector<float>{-0.5f}));
}

TEST(SoftwareMixerTest, RefusesUnknownClipsAndPlaysNoMoreVoicesThanItHas) {
  SoftwareMixer mixer(100);
  EXPECT_EQ(mixer.Play("missing", 1.0f, 1.0f, false), 0u);
  mixer.AddClip("empty", Clip({}));
  // A clip without samples is refused like an unknown one; 0 stands for no voice.
  EXPECT_EQ(mixer.Play("empty", 1.0f, 1.0f, false), 0u);
  mixer.AddClip("tick", Clip({1}));
  // The voices loop and nothing is mixed, so none is freed and the next Play finds no room. It
  // returns 0 rather than taking over a voice in use.
  for (int i = 0; i < SoftwareMixer::kVoices; ++i) EXPECT_NE(mixer.Play("tick", 1.0f, 1.0f, true), 0u);
  EXPECT_EQ(mixer.Play("tick", 1.0f, 1.0f, true), 0u);
  // Calls about no voice are ignored.
  mixer.Stop(0);
  mixer.SetVolume(12345, 1.0f);
  EXPECT_FALSE(mixer.IsActive(0));
}

}  // namespace
