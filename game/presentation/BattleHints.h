#pragma once

#include "platform/core/Behaviour.h"

namespace platform {
class GameObject;
}

namespace game {

// Shows the battle hints while the player's setting says so. It sits on an
// object that stays active above the hints, so a change made on the
// settings panel reaches them while they are hidden.
class BattleHints : public platform::Behaviour {
 public:
  platform::GameObject* hints = nullptr;

  void OnEnable() override;

 private:
  void Show(bool on);
};

}  // namespace game
