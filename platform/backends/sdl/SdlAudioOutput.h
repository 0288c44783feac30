#pragma once

#include <memory>
#include <string>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/SoftwareMixer.h"

namespace platform {

// The sound output of the window and of the page: SDL's audio device (the
// sound card, or in the browser a Web Audio node) fed by a SoftwareMixer,
// which mixes the voices itself, so both play the same samples. Browsers
// keep a page's audio suspended until the player first touches it; the page
// resumes SDL's audio context then, and clips played before that are simply
// not heard.
class SdlAudioOutput : public AudioDevice {
 public:
  static constexpr int kOutputRate = 44100;

  // Nothing, with the reason in `error`, when no output device opens (no
  // sound card, as under Xvfb or on a build machine; a browser without audio).
  static std::unique_ptr<SdlAudioOutput> Open(std::string* error);
  ~SdlAudioOutput() override;
  SdlAudioOutput(const SdlAudioOutput&) = delete;
  SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

  void AddClip(const std::string& name, const AudioClip& clip) override;
  AudioVoice Play(const std::string& clip, float volume, float pitch, bool loop) override;
  void Stop(AudioVoice voice) override;
  void Pause(AudioVoice voice) override;
  void Resume(AudioVoice voice) override;
  void SetVolume(AudioVoice voice, float volume) override;
  bool IsActive(AudioVoice voice) const override;
  void SetMasterVolume(float volume) override;

 private:
  class Lock;
  SdlAudioOutput() : mixer_(kOutputRate) {}
  static void Fill(void* self, unsigned char* stream, int bytes);

  SoftwareMixer mixer_;
  unsigned device_ = 0;
};

}  // namespace platform
