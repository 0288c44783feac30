#pragma once

#include <memory>

#include "platform/audio/AudioDevice.h"
#include "platform/core/WorldSystem.h"

namespace platform {

class World;

// A world's sound output: the device its audio sources play through and
// the master volume. A world without one is silent, which is what a
// headless run wants; the desktop game adds one with the SDL device, tests
// one with a NullAudioDevice. Kept per world rather than global so each
// test starts at full volume without remembering to reset anything.
class AudioSystem : public WorldSystem {
 public:
  explicit AudioSystem(std::unique_ptr<AudioDevice> device);

  // nullptr when the world has no audio system.
  static AudioSystem* Of(const World& world);

  AudioDevice& device() const { return *device_; }

  float volume() const { return volume_; }
  // Clamped to 0..1.
  void SetVolume(float value);

 private:
  std::unique_ptr<AudioDevice> device_;
  float volume_ = 1.0f;
};

}  // namespace platform
