#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/core/World.h"

namespace testing_support {

// Gives the world a silent audio device and returns it, to read what played.
inline platform::NullAudioDevice& AddNullAudio(platform::World& world) {
  auto owned = std::make_unique<platform::NullAudioDevice>();
  platform::NullAudioDevice& device = *owned;
  world.AddSystem<platform::AudioSystem>(std::move(owned));
  return device;
}

// The silent device the game scene installs when the front end gave none.
inline platform::NullAudioDevice& NullAudioOf(const platform::World& world) {
  return dynamic_cast<platform::NullAudioDevice&>(platform::AudioSystem::Of(world)->device());
}

// Clip names in the order they played.
inline std::vector<std::string> PlayedClips(const platform::NullAudioDevice& device) {
  std::vector<std::string> clips;
  for (const platform::PlayedSound& sound : device.Played()) clips.emplace_back(sound.clip);
  return clips;
}

inline int TimesPlayed(const platform::NullAudioDevice& device, const platform::AudioSource* source) {
  return static_cast<int>(std::count_if(device.Played().begin(), device.Played().end(),
                                        [source](const platform::PlayedSound& sound) { return sound.clip == source->clip; }));
}

// Any one of the sources.
inline bool PlayedAny(const platform::NullAudioDevice& device, const std::vector<platform::AudioSource*>& sources) {
  return std::any_of(sources.begin(), sources.end(),
                     [&device](const platform::AudioSource* source) { return TimesPlayed(device, source) > 0; });
}

}  // namespace testing_support
