#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"

namespace platform {
class GameObject;
}

namespace game {

// The settings panel's open and close control.
class ConfigButton : public platform::Behaviour {
 public:
  static inline bool open = false;
  static inline platform::Event<> OnOpenConfig;
  static inline platform::Event<> OnCloseConfig;

  platform::GameObject* configMenu = nullptr;

  void OpenConfig();
  // Clicks only when the panel was open, so closing on every page change
  // stays silent.
  void CloseConfig();
};

}  // namespace game
