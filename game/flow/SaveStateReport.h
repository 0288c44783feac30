#pragma once

#include "platform/store/Json.h"

namespace game {

// The saved progress as the running game holds it, for checking a restart
// from outside: the level number, the map level and wave, the money, every
// base, the barricade's level with the wall's full health, and the player's
// settings (the stored volumes and whether vibration is in force). Reads the
// live managers; members whose owner is missing are left out.
class SaveStateReport {
 public:
  static platform::JsonRecord Capture();
};

}  // namespace game
