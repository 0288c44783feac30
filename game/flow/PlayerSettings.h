#pragma once

#include "platform/core/Behaviour.h"

namespace game {

// The player's stored choices of the settings panel: the two volumes and
// vibration. Reads clamp what a damaged store may hold into the sliders'
// 0..1; vibration is on exactly when stored as 1, and off on a fresh
// install. The behaviour applies the stored vibration when the scene
// starts, so a player who turned it off is not buzzed before first opening
// the panel (the sound manager applies the volumes itself).
class PlayerSettings : public platform::Behaviour {
 public:
  static float MusicVolume();
  static float SoundVolume();
  static bool Vibration();
  static void StoreMusicVolume(float value);
  static void StoreSoundVolume(float value);
  static void StoreVibration(bool on);

  void Awake() override;
};

}  // namespace game
