#pragma once

#include "game/flow/MainMenuManager.h"
#include "platform/core/Behaviour.h"

namespace platform {
class Animator;
class Button;
class GameObject;
}  // namespace platform

namespace game {

// One tab of the main menu, bound to the page it opens.
class MainMenuButton : public platform::Behaviour {
 public:
  MainMenuManager::PageState state = MainMenuManager::PageState::None;
  platform::GameObject* activeState = nullptr;
  platform::GameObject* inactiveState = nullptr;
  platform::Button* button = nullptr;
  platform::Animator* anim = nullptr;
  int selectedHash = 0;

  void Awake() override;
  void OnEnable() override;

  // The tab's selected or unselected look, set by the manager.
  void ShowSelected(bool selected);

 private:
  platform::Routine RefreshAtEndOfFrame();
};

}  // namespace game
