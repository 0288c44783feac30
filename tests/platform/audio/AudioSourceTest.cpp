/*
 * Checks how an AudioSource turns its settings and calls into voices on a device. The fixture adds
 * an AudioSystem over a NullAudioDevice, which records the sounds started and counts active voices
 * without making sound. Tests create a source, call it, let time pass where clip length matters,
 * and compare the source's own state with the device's record. That record of played sounds only
 * grows here, while the voice count falls when sounds stop.
 */
#include "platform/audio/AudioSource.h"

#include <memory>

#include <gtest/gtest.h>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioDevice.h"
#include "support/WorldFixture.h"

namespace {

using platform::AudioSource;
using platform::NullAudioDevice;

class AudioSourceTest : public testing_support::WorldFixture {
 protected:
  AudioSourceTest() : device(AddAudio(world)) {}

  static NullAudioDevice& AddAudio(platform::World& target) {
    auto owned = std::make_unique<NullAudioDevice>();
    // Taken before ownership moves to the audio system; it refers to the same device and lasts as
    // long as the system keeps it.
    NullAudioDevice& kept = *owned;
    target.AddSystem<platform::AudioSystem>(std::move(owned));
    return kept;
  }

  AudioSource& Source(const char* clip, bool playOnAwake = false) {
    // Holds back the start of the new object until the function returns, so clip and playOnAwake
    // are already set when the source is enabled. Without it a source would wake with its default
    // settings.
    const platform::Scene::BuildScope scope(scene());
    AudioSource& source = Create("Speaker").AddComponent<AudioSource>();
    source.clip = clip;
    source.playOnAwake = playOnAwake;
    return source;
  }

  NullAudioDevice& device;
};

TEST_F(AudioSourceTest, PlayRecordsTheClipWithItsSettings) {
  AudioSource& source = Source("shot");
  source.SetVolume(0.5f);
  source.pitch = 1.2f;
  source.loop = true;
  // Moves the clock off zero, so a recorded start time that was never filled in would fail the
  // check below.
  Seconds(1.0f);
  source.Play();

  ASSERT_EQ(device.Played().size(), 1u);
  const platform::PlayedSound& played = device.Played()[0];
  EXPECT_EQ(played.clip, "shot");
  EXPECT_EQ(played.volume, 0.5f);
  EXPECT_EQ(played.pitch, 1.2f);
  EXPECT_TRUE(played.loop);
  EXPECT_FLOAT_EQ(played.time, platform::Time::unscaledTime());
  EXPECT_GE(played.time, 1.0f);
  EXPECT_TRUE(source.isPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsEachTimeTheSourceIsEnabled) {
  AudioSource& source = Source("ambience", true);
  EXPECT_TRUE(source.isPlaying());
  source.gameObject().SetActive(false);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(device.ActiveVoiceCount(), 0);
  source.gameObject().SetActive(true);
  // Each activation starts the clip anew, so the record holds two plays although the first voice
  // is gone.
  EXPECT_EQ(device.Played().size(), 2u);

  Source("quiet", false);
  EXPECT_EQ(device.Played().size(), 2u);
}

TEST_F(AudioSourceTest, PauseUnPauseAndStop) {
  AudioSource& source = Source("music");
  source.Play();
  source.Pause();
  EXPECT_FALSE(source.isPlaying());
  source.UnPause();
  EXPECT_TRUE(source.isPlaying());
  source.Stop();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(device.ActiveVoiceCount(), 0);
}

TEST_F(AudioSourceTest, ClipWithALengthEndsUnlessItLoops) {
  device.SetClipLength("beep", 0.5f);
  AudioSource& once = Source("beep");
  AudioSource& looping = Source("beep");
  looping.loop = true;
  once.Play();
  looping.Play();

  // Both sources have played 0.25 s of the 0.5 s clip when one of them pauses.
  Seconds(0.25f);
  once.Pause();
  Seconds(0.5f);  // paused time does not count
  once.UnPause();
  EXPECT_TRUE(once.isPlaying());
  // The paused source has now played 0.25 + 0.3 = 0.55 s, just past the clip's end. The looping
  // one has run for 1.05 s and goes on.
  Seconds(0.3f);
  EXPECT_FALSE(once.isPlaying());
  EXPECT_TRUE(looping.isPlaying());
}

TEST_F(AudioSourceTest, PlayAgainRestartsTheClip) {
  AudioSource& source = Source("engine");
  source.Play();
  source.Play();
  EXPECT_EQ(device.Played().size(), 2u);
  // Two starts are on record but one voice is active: the second Play replaced the first voice
  // instead of layering over it.
  EXPECT_EQ(device.ActiveVoiceCount(), 1);
}

TEST_F(AudioSourceTest, OneShotsLayerOverTheClipAndStopWithIt) {
  AudioSource& source = Source("");
  source.SetVolume(0.8f);
  source.PlayOneShot("coin", 0.5f);
  source.PlayOneShot("coin");
  // One-shots do not count as the source playing; the flag follows the clip started by Play.
  EXPECT_FALSE(source.isPlaying());
  ASSERT_EQ(device.Played().size(), 2u);
  // The scale multiplies the source's volume: 0.8 * 0.5 = 0.4. Left out, it counts as 1 and gives
  // 0.8.
  EXPECT_FLOAT_EQ(device.Played()[0].volume, 0.4f);
  EXPECT_FLOAT_EQ(device.Played()[1].volume, 0.8f);
  EXPECT_EQ(device.ActiveVoiceCount(), 2);
  source.Stop();
  EXPECT_EQ(device.ActiveVoiceCount(), 0);
}

TEST_F(AudioSourceTest, VolumeIsClampedAndReachesPlayingSounds) {
  AudioSource& source = Source("music");
  source.Play();
  source.SetVolume(1.5f);
  EXPECT_EQ(source.volume(), 1.0f);
  source.SetVolume(-0.2f);
  EXPECT_EQ(source.volume(), 0.0f);
  // Set while the clip is already playing, so the voice must be updated in place rather than at
  // the next Play.
  source.SetVolume(0.3f);
  const NullAudioDevice::Voice* voice = device.FindVoice(1);  // the first voice handed out
  ASSERT_NE(voice, nullptr);
  EXPECT_EQ(voice->volume, 0.3f);
}

TEST_F(AudioSourceTest, DisabledSourceWarnsAndPlaysNothing) {
  AudioSource& source = Source("shot");
  source.SetEnabled(false);
  source.Play();
  source.PlayOneShot("shot");
  EXPECT_TRUE(device.Played().empty());
  // The count of 2 covers one warning from Play and one from PlayOneShot; this message is not held
  // back on repeats.
  EXPECT_EQ(log.Count(platform::LogLevel::Warning, "Can not play a disabled audio source on 'Speaker'"), 2);
}

TEST(AudioSourceWithoutSystemTest, WorldWithoutAudioIsSilent) {
  platform::World world;
  AudioSource& source = world.scene().CreateObject("Speaker").AddComponent<AudioSource>();
  source.clip = "shot";
  source.Play();
  source.PlayOneShot("shot");
  // With no system to play through, both calls pass without effect and the source does not claim
  // to be playing.
  EXPECT_FALSE(source.isPlaying());
}

}  // namespace
