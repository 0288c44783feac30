#pragma once

#include <cstdint>
#include <vector>

#include "game/core/MenuState.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/InstanceSlot.h"

namespace platform {
class Animator;
class Camera;
class GameObject;
class RectTransform;
class Transform;
}  // namespace platform

namespace game {

class MainMenuButton;

// The three pages of the main menu between levels: battle, upgrade and the
// world map. Keeps the current page, shows its panel, marks its tab, slides
// the view over to the map and back, and tells everyone of each change. The
// tabs, the change event and the current tab are MenuState's, which the
// field reads.
class MainMenuManager : public platform::Behaviour, public MenuState {
 public:
  static inline platform::InstanceSlot<MainMenuManager> Instance;

  static constexpr float kCameraSlideSeconds = 0.25f;

  platform::GameObject* battleMenu = nullptr;
  platform::GameObject* upgradeMenu = nullptr;
  platform::GameObject* mapMenu = nullptr;
  platform::Camera* mainCamera = nullptr;
  platform::Camera* mapCamera = nullptr;
  std::vector<MainMenuButton*> menuButtons;
  platform::Transform* menuParent = nullptr;
  platform::Animator* anim = nullptr;
  platform::RectTransform* startWaveButton = nullptr;
  bool stayOnMenu = false;
  int MoveInHash = 0;
  int MoveOutHash = 0;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void SetPageState(PageState btnState);
  void ActivateMenu(bool value);
  void HideMenu();
  void UnhideMenu();
  void SetMapMenu(bool value);

 private:
  platform::Routine SlideCameras(bool towardsMap);
};

}  // namespace game
