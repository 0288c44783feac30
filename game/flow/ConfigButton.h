#pragma once

#include "game/core/MenuState.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"

namespace platform {
class GameObject;
}

namespace game {

// The settings panel's open and close control.
class ConfigButton : public platform::Behaviour {
 public:
  // The field reads the same flag as MenuState::settingsOpen.
  static inline bool& open = MenuState::settingsOpen;
  static inline platform::Event<> OnOpenConfig;
  static inline platform::Event<> OnCloseConfig;

  platform::GameObject* configMenu = nullptr;

  void OpenConfig();
  // Clicks only when the panel was open, so closing on every page change
  // stays silent.
  void CloseConfig();
};

}  // namespace game
