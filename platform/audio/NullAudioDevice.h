#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace platform {

// What a NullAudioDevice was asked to play, at Time::unscaledTime(). The
// clip name is the device's own copy, valid while the device lives.
struct PlayedSound {
  std::string_view clip;
  float volume = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
  float time = 0.0f;
};

// A silent device that keeps a record of what played, so tests and the
// simulator can see the sounds the game asked for. Every clip is known.
// A clip plays until stopped unless its length was given (by AddClip or
// SetClipLength; the samples themselves are dropped), in which case a
// clip that does not loop ends that long after it started, on the unscaled
// clock, paused time not counted.
class NullAudioDevice : public AudioDevice {
 public:
  struct Voice {
    AudioVoice id = 0;
    std::string_view clip;
    float volume = 1.0f;
    bool loop = false;
    bool paused = false;
    float startedAt = 0.0f;
    float pausedAt = 0.0f;
  };

  NullAudioDevice();

  void AddClip(const std::string& name, const AudioClip& clip) override;
  AudioVoice Play(const std::string& clip, float volume, float pitch, bool loop) override;
  void Stop(AudioVoice voice) override;
  void Pause(AudioVoice voice) override;
  void Resume(AudioVoice voice) override;
  void SetVolume(AudioVoice voice, float volume) override;
  bool IsActive(AudioVoice voice) const override;
  void SetMasterVolume(float volume) override { masterVolume_ = volume; }

  void SetClipLength(const std::string& clip, float seconds) { clipLengths_[clip] = seconds; }

  // Room kept for the voices playing at once; more grow the list.
  static constexpr std::size_t kVoiceCapacity = 64;

  static constexpr std::size_t kRecordCapacity = 4096;
  // The sounds played, oldest first; the oldest half goes once it is full.
  const std::vector<PlayedSound>& Played() const { return played_; }
  void ClearRecord() { played_.clear(); }
  float masterVolume() const { return masterVolume_; }
  // nullptr once the voice has ended.
  const Voice* FindVoice(AudioVoice voice) const;
  int ActiveVoiceCount() const;

 private:
  bool HasEnded(const Voice& voice) const;
  Voice* FindLive(AudioVoice voice);
  // The device's copy of a clip name, made the first time it plays, so a
  // sound played again costs no allocation.
  std::string_view Intern(const std::string& clip);

  // In the order they started; ids only grow, so a search by id can halve.
  std::vector<Voice> voices_;
  std::set<std::string, std::less<>> clipNames_;
  std::map<std::string, float, std::less<>> clipLengths_;
  std::vector<PlayedSound> played_;
  AudioVoice nextVoice_ = 0;
  float masterVolume_ = 1.0f;
};

}  // namespace platform
