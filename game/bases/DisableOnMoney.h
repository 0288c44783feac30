#pragma once

#include <cstdint>

#include "platform/core/Behaviour.h"

namespace platform {
class GameObject;
}

namespace game {

class Base;

// The buy hint beside one locked base: shown half a second after the wallet
// covers the base's unlock price, hidden when it no longer does; it removes
// its own object once the base is bought.
class DisableOnMoney : public platform::Behaviour {
 public:
  // The wallet is not settled before this (the stored money arrives with the
  // load); changes before it are left to the one check made when it passes.
  static constexpr float kStartUpSeconds = 1.0f;
  static constexpr float kShowDelay = 0.5f;

  Base* baseToUnlock = nullptr;
  platform::GameObject* objectToEnable = nullptr;
  // Restricts the hint to the main-menu pages in `state`, a set of
  // MenuState::PageState bits.
  bool showOnlyOnState = false;
  std::int32_t state = 0;

  void OnEnable() override;

  void MoneyCheck();

 private:
  bool OnShownPage() const;
  void ShowHint();
  void Hide();
};

}  // namespace game
