#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace platform {

// A sound device that mixes its voices itself into mono float samples at
// one output rate, for outputs that only take a stream of samples (SDL's
// browser audio). Each voice steps through its clip at the clip's rate
// times its pitch over the output rate, reading between samples linearly.
// The sum of the voices is clamped to [-1, 1]. Not thread-safe: an output
// whose callback runs on another thread locks around every call.
class SoftwareMixer : public AudioDevice {
 public:
  static constexpr int kVoices = 32;

  explicit SoftwareMixer(int outputRate);

  void AddClip(const std::string& name, const AudioClip& clip) override;
  AudioVoice Play(const std::string& clip, float volume, float pitch, bool loop) override;
  void Stop(AudioVoice voice) override;
  void Pause(AudioVoice voice) override;
  void Resume(AudioVoice voice) override;
  void SetVolume(AudioVoice voice, float volume) override;
  bool IsActive(AudioVoice voice) const override;
  void SetMasterVolume(float volume) override;

  // Writes the next `frames` output samples, overwriting `out`.
  void Mix(float* out, int frames);

 private:
  struct Clip {
    int sampleRate;
    std::vector<float> samples;
  };
  struct Voice {
    AudioVoice id = 0;  // 0: free
    std::shared_ptr<const Clip> clip;
    double position = 0.0;
    double step = 1.0;
    float volume = 1.0f;
    bool loop = false;
    bool paused = false;
  };

  Voice* Find(AudioVoice voice);
  const Voice* Find(AudioVoice voice) const;

  int outputRate_;
  float masterVolume_ = 1.0f;
  std::map<std::string, std::shared_ptr<const Clip>, std::less<>> clips_;
  std::array<Voice, kVoices> voices_{};
  AudioVoice nextVoice_ = 0;
};

}  // namespace platform
