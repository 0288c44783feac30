#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/core/Behaviour.h"

namespace platform {

// Plays named clips through the world's AudioSystem. The main clip is the
// one Play, Pause and isPlaying are about; PlayOneShot layers extra sounds
// that run to their end on their own, though Stop, Pause and disabling the
// source reach them too. In a world without an AudioSystem it stays silent.
class AudioSource : public Behaviour {
 public:
  std::string clip;
  float pitch = 1.0f;  // taken when a sound starts
  bool loop = false;
  // Starts the clip whenever the source is enabled, so pooled objects sound
  // again each time they come back.
  bool playOnAwake = true;

  AudioSource();

  float volume() const { return volume_; }
  // Clamped to 0..1; reaches the sounds already playing.
  void SetVolume(float value);

  // Starts the clip from its beginning, cutting the previous play short.
  void Play();
  void Pause();
  void UnPause();
  void Stop();
  void PlayOneShot(const std::string& oneShotClip, float volumeScale = 1.0f);

  bool isPlaying() const;

  void OnEnable() override;
  void OnDisable() override { Stop(); }

 private:
  // As many sounds as a device plays at once (NullAudioDevice keeps 64
  // voices, the mixer 32): the one-shot list grows to that at most, so it is
  // given that room up front rather than in the first busy frame.
  static constexpr std::size_t kOneShotCapacity = 64;

  struct OneShot {
    AudioVoice voice;
    float volumeScale;
  };

  AudioDevice* device() const;
  bool CanPlay(const std::string& clipName) const;
  void DropEndedOneShots(const AudioDevice& output);

  float volume_ = 1.0f;
  AudioVoice voice_ = 0;
  bool paused_ = false;
  std::vector<OneShot> oneShots_;
};

}  // namespace platform
