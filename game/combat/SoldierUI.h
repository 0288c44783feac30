#pragma once

#include <cstdint>

#include "platform/core/Behaviour.h"

namespace platform {
class GameObject;
class Text;
}  // namespace platform

namespace game {

// The number of shots a soldier has left, shown above it.
class SoldierUI : public platform::Behaviour {
 public:
  platform::Text* amountText = nullptr;
  // Authored with the soldier; nothing drives it.
  platform::GameObject* aimIndicator = nullptr;

  void SetAmountText(std::int32_t n);
};

}  // namespace game
