#pragma once

#include <cstdint>

#include "platform/core/Event.h"
#include "platform/core/InstanceSlot.h"

namespace game {

// The main menu's current tab and the settings panel, as the field reads them:
// bases are bought and upgraded on the upgrade tab only, and a tap on the
// field while the settings panel is up does nothing. MainMenuManager keeps
// the tab; the menus sit above the field, so the field reads it here.
class MenuState {
 public:
  // Not the lifecycle's page state: these are the menu's own tabs.
  enum class PageState : std::int32_t { None = 0, Battle = 1, UpgradeMenu = 2, MapMenu = 4 };
  using MainMenuDelegate = platform::Event<PageState>;

  // The same object as MainMenuManager::Instance, seen from below.
  static inline platform::InstanceSlot<MenuState> Current;
  static inline platform::WorldLived<MainMenuDelegate> OnStateChanged;
  // Written by the settings button (ConfigButton::open).
  static inline bool settingsOpen = false;

  PageState currentPage = PageState::None;

  static bool OnUpgradeTab() { return Current && Current->currentPage == PageState::UpgradeMenu; }

 protected:
  MenuState() = default;
  MenuState(const MenuState&) = default;
  MenuState& operator=(const MenuState&) = default;
  ~MenuState() = default;
};

}  // namespace game
