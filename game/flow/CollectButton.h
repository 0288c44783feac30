#pragma once

#include "platform/core/Behaviour.h"

namespace platform {
class Button;
class Text;
}  // namespace platform

namespace game {

// The level-end panel's collect step: banks the level's coins into the
// wallet and, half a second later, goes on to the next attempt. Stands in
// for the full coins panel (counting animation, doubled rewards).
class CollectButton : public platform::Behaviour {
 public:
  static constexpr float kNextLevelDelay = 0.5f;

  platform::Button* button = nullptr;
  platform::Text* coinsText = nullptr;

  void Awake() override;
  void OnEnable() override;

  void Collect();

 private:
  bool collected_ = false;
};

}  // namespace game
