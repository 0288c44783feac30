#pragma once

#include "game/core/MenuState.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"

namespace platform {
class GameObject;
}

namespace game {

// The corner button's control of the settings panel: it opens and closes
// the panel and says so; what that means during a wave is PauseMenu's.
class ConfigButton : public platform::Behaviour {
 public:
  // The field reads the same flag as MenuState::settingsOpen.
  static inline bool& open = MenuState::settingsOpen;
  static inline platform::WorldEvent<> OnOpenConfig;
  static inline platform::WorldEvent<> OnCloseConfig;

  platform::GameObject* configMenu = nullptr;

  // The button's click: closes an open panel, opens a closed one.
  void ToggleConfig();
  // `click` is off when the game opens the panel itself (the window lost
  // focus), with nobody there to hear it.
  void OpenConfig(bool click = true);
  // Clicks only when the panel was open, so closing on every page change
  // stays silent.
  void CloseConfig();
};

}  // namespace game
