#pragma once

#include "platform/core/Event.h"

namespace game {

// The player's "Battle hints" choice: the barricade's bar, the shot pips,
// the wave's coins and the coin pops over the field. On for a fresh install,
// as a new player needs them most; off exactly when stored as 0.
class BattleHintsSetting {
 public:
  static inline platform::WorldEvent<bool> OnChanged;

  static bool Enabled();
  // Stores the choice and tells the shown hints at once.
  static void Store(bool on);
};

}  // namespace game
