#pragma once

#include "platform/core/Behaviour.h"

namespace platform {
class GameObject;
class Text;
}  // namespace platform

namespace game {

class Base;

// The robot menu of a base. So far it opens, shows which base it is for and
// closes again; while it is open the main menu refuses page changes, so it
// always carries a close control.
class RobotMenuManager : public platform::Behaviour {
 public:
  static inline RobotMenuManager* Instance = nullptr;

  platform::GameObject* menu = nullptr;
  platform::Text* baseTitle = nullptr;

  void Awake() override { Instance = this; }
  void OnDestroy() override {
    if (Instance == this) Instance = nullptr;
  }

  bool IsMenuOpen() const;
  // Shows the menu for `openFrom`, which becomes the selected base; an open
  // menu stays as it is.
  void OpenMenu(Base* openFrom);
  // The close control's action. The selected base stays selected.
  void CloseMenu();
  // True when a robot menu exists and is open.
  static bool IsAnyMenuOpen() { return Instance && Instance->IsMenuOpen(); }
};

}  // namespace game
