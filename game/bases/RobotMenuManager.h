#pragma once

#include "platform/core/Behaviour.h"

namespace platform {
class GameObject;
}

namespace game {

class Base;

// The robot menu of a base. So far only whether it is open: the main menu
// refuses page changes while it is.
class RobotMenuManager : public platform::Behaviour {
 public:
  static inline RobotMenuManager* Instance = nullptr;

  platform::GameObject* menu = nullptr;

  void Awake() override { Instance = this; }
  void OnDestroy() override {
    if (Instance == this) Instance = nullptr;
  }

  bool IsMenuOpen() const;
  // Shows the menu for `openFrom`, which becomes the selected base.
  void OpenMenu(Base* openFrom);
  // True when a robot menu exists and is open.
  static bool IsAnyMenuOpen() { return Instance && Instance->IsMenuOpen(); }
};

}  // namespace game
