#pragma once

#include <cstdint>
#include <string>

#include "platform/audio/AudioClip.h"

namespace platform {

// One sound playing on the device; 0 is no voice.
using AudioVoice = std::uint32_t;

// The sound output the audio sources play through: the SDL mixer on the
// desktop, NullAudioDevice in tests and the simulator. Clips are named; the
// device owns their samples, copied in by AddClip. Calls with voice 0 or a
// voice that has finished or been stopped are ignored, so callers need not
// track when sounds end.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;

  // A name already known gets the new samples; its voices still playing
  // the old ones stop.
  virtual void AddClip(const std::string& name, const AudioClip& clip) = 0;

  // Returns 0 when the clip is unknown or no voice is free. Pitch applies
  // for the voice's whole life.
  virtual AudioVoice Play(const std::string& clip, float volume, float pitch, bool loop) = 0;
  virtual void Stop(AudioVoice voice) = 0;
  virtual void Pause(AudioVoice voice) = 0;
  virtual void Resume(AudioVoice voice) = 0;
  virtual void SetVolume(AudioVoice voice, float volume) = 0;
  // Playing or paused; false once it has finished or been stopped.
  virtual bool IsActive(AudioVoice voice) const = 0;
  // Scales every voice, now and later.
  virtual void SetMasterVolume(float volume) = 0;
};

}  // namespace platform
