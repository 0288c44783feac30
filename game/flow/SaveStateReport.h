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
  // What the player has bought, from a captured state: every base's level,
  // whether it is unlocked and the robot kinds it owns, and the barricade's
  // level. The wallet and this are what a purchase stores together.
  static platform::JsonRecord Purchases(const platform::JsonRecord& captured);
};

}  // namespace game
