#pragma once

#include <vector>

#include "game/combat/RobotTypes.h"

namespace platform {
class AudioSource;
class RandomSource;
}  // namespace platform

namespace game {

// The sounds of one weapon: element 0 reloads, the rest are shots that take
// turns at random so a burst does not sound like one sample repeated.
struct GunShotAudio {
  RobotKinds::RobotType type = RobotKinds::RobotType::None;
  std::vector<platform::AudioSource*> audio;

  // nullptr when there is no sound at all.
  platform::AudioSource* ReloadSound() const { return audio.empty() ? nullptr : audio.front(); }
  platform::AudioSource* RandomSound(platform::RandomSource& random) const { return RandomShot(audio, random); }

  // One of elements 1 and up, uniformly; nullptr when there is none.
  static platform::AudioSource* RandomShot(const std::vector<platform::AudioSource*>& audio,
                                           platform::RandomSource& random);
};

}  // namespace game
