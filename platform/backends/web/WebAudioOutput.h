#pragma once

#include <memory>
#include <string>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/SoftwareMixer.h"

namespace platform {

// The browser's sound: SDL's audio stream (a Web Audio node) fed by a
// SoftwareMixer, since SDL2_mixer is not part of the browser build. Browsers
// keep a page's audio suspended until the player first touches it; the page
// resumes SDL's audio context then, and clips played before that are simply
// not heard.
class WebAudioOutput : public AudioDevice {
 public:
  static constexpr int kOutputRate = 44100;

  // Nothing, with the reason in `error`, when the browser has no audio.
  static std::unique_ptr<WebAudioOutput> Open(std::string* error);
  ~WebAudioOutput() override;
  WebAudioOutput(const WebAudioOutput&) = delete;
  WebAudioOutput& operator=(const WebAudioOutput&) = delete;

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
  WebAudioOutput() : mixer_(kOutputRate) {}
  static void Fill(void* self, unsigned char* stream, int bytes);

  SoftwareMixer mixer_;
  unsigned device_ = 0;
};

}  // namespace platform
