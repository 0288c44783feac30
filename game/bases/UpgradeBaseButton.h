#pragma once

#include "platform/core/Behaviour.h"

namespace platform {
class Button;
class Text;
}  // namespace platform

namespace game {

class Base;

// The robot menu's control that upgrades the selected base: its level, the
// next level's price, and a button the wallet and the soldier allow.
class UpgradeBaseButton : public platform::Behaviour {
 public:
  platform::Text* levelText = nullptr;
  platform::Text* priceText = nullptr;
  platform::Button* upgradeButton = nullptr;

  void OnEnable() override;

  // Points the control at `b` and its upgrade.
  void GetVisible(Base* b);
  void SetPrice(const Base* b);
  void SetLevel(const Base* b);
};

}  // namespace game
