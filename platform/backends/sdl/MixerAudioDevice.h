#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/audio/AudioDevice.h"

namespace platform {

// The desktop's sound output on SDL2_mixer: one mixer channel per voice.
// Clips are converted to the output rate when added; a voice at another
// pitch plays a resampled copy, made on first use and kept with its clip.
// Opening it brings up SDL's audio; destroying it shuts that down again.
class MixerAudioDevice : public AudioDevice {
 public:
  static constexpr int kOutputRate = 44100;
  static constexpr int kChannels = 32;

  // Nothing, with the reason in `error`, when no output device opens (no
  // sound card, as under Xvfb or on a build machine).
  static std::unique_ptr<MixerAudioDevice> Open(std::string* error);
  ~MixerAudioDevice() override;
  MixerAudioDevice(const MixerAudioDevice&) = delete;
  MixerAudioDevice& operator=(const MixerAudioDevice&) = delete;

  void AddClip(const std::string& name, const AudioClip& clip) override;
  AudioVoice Play(const std::string& clip, float volume, float pitch, bool loop) override;
  void Stop(AudioVoice voice) override;
  void Pause(AudioVoice voice) override;
  void Resume(AudioVoice voice) override;
  void SetVolume(AudioVoice voice, float volume) override;
  bool IsActive(AudioVoice voice) const override;
  void SetMasterVolume(float volume) override;

 private:
  struct Chunk;
  struct Clip {
    AudioClip source;
    std::map<int, std::unique_ptr<Chunk>> byPitch;  // pitch in hundredths
    Clip();
    ~Clip();
    Clip(Clip&&) noexcept;
    Clip& operator=(Clip&&) noexcept;
  };

  MixerAudioDevice() = default;

  Chunk* ChunkFor(Clip& clip, float pitch);
  // Halts the voices playing any version of the clip, then frees them all.
  void Release(Clip& clip);
  int ChannelOf(AudioVoice voice) const;
  int FreeChannel() const;

  std::map<std::string, Clip, std::less<>> clips_;
  std::array<AudioVoice, kChannels> channelVoices_{};
  AudioVoice nextVoice_ = 0;
};

}  // namespace platform
