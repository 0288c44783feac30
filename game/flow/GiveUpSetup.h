#pragma once

namespace platform {
class Button;
class GameObject;
}  // namespace platform

namespace game {

class GameManager;
class GiveUpConfirm;
struct MenuUi;

// Builds the give-up question over the whole canvas and hooks the wave's
// red X to it: the X asks, Resume goes back to the wave, Give up leaves it.
class GiveUpSetup {
 public:
  static GiveUpConfirm& Build(MenuUi& ui, platform::GameObject& canvas, GameManager& gameManager,
                              platform::Button& giveUpButton);
};

}  // namespace game
