/*
 * Owns the output device and keeps its master volume equal to volume_, pushing the value at
 * construction and again on each change, so the two agree from the start.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/core/Check.h"

#include "platform/core/Mathf.h"
#include "platform/core/World.h"

namespace platform {

AudioSystem::AudioSystem(std::unique_ptr<AudioDevice> device) : device_(std::move(device)) {
  LH_CHECK(device_ && "an audio system needs a device");
  device_->SetMasterVolume(volume_);
}

AudioSystem* AudioSystem::Of(const World& world) { return world.GetSystem<AudioSystem>(); }

void AudioSystem::SetVolume(float value) {
  volume_ = Mathf::Clamp01(value);
  device_->SetMasterVolume(volume_);
}

}  // namespace platform
