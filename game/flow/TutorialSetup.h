#pragma once

namespace platform {
class GameObject;
}

namespace game {

class ConfigButton;
class MainMenuManager;
struct MenuUi;
struct TutorialCatalog;

// Builds the first-run guide over the interface: the intro's card, the two
// stages' hints, the hand on the menu pages and the one in the field, and the
// robot menu's upgrade and close pointers. After the robot menu (it gives
// that menu its pointers), before the loading cover.
class TutorialSetup {
 public:
  static void Build(MenuUi& ui, platform::GameObject& canvas, MainMenuManager& menu, ConfigButton& settingsButton,
                    const TutorialCatalog& data);
};

}  // namespace game
