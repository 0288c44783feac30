#pragma once

#include <cstdint>
#include <vector>

#include "game/core/RobotMenuState.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/InstanceSlot.h"

namespace platform {
class Button;
class GameObject;
class Text;
}  // namespace platform

namespace game {

class Base;
class RobotCardMenu;
class RobotStats;
class RobotStatsMenu;
class RobotUpgradeManager;
class UpgradeBaseButton;

// The robot menu of a base: one card per robot kind, the stats panel of the
// highlighted kind with its 3D preview, and the base's upgrade. While it is
// open the main menu refuses page changes, so it always carries a close
// control.
class RobotMenuManager : public platform::Behaviour, public RobotMenuState {
 public:
  // The first one made.
  static inline platform::InstanceSlot<RobotMenuManager> Instance;
  static inline platform::WorldEvent<> OnMenuOpen;
  static inline platform::WorldEvent<> OnMenuClose;

  RobotUpgradeManager* robotUpgradeManager = nullptr;
  RobotStatsMenu* robotStatsMenu = nullptr;
  // The menu is open exactly while this is active in the scene.
  platform::GameObject* menuPanel = nullptr;
  // At least one per kind of the catalogue; spare cards stay hidden.
  std::vector<RobotCardMenu*> robotCardMenu;
  UpgradeBaseButton* upgradeBaseButton = nullptr;
  platform::Button* closeButton = nullptr;
  platform::Text* baseTitle = nullptr;
  // Pointers of the first-run guide, hidden as the menu closes.
  platform::GameObject* closeButtonHand = nullptr;
  platform::GameObject* upgradeButtonHand = nullptr;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  bool IsMenuOpen() const override;
  // Shows the menu for `openFrom`, which becomes the selected base; an open
  // menu stays as it is.
  void OpenMenu(Base* openFrom);
  // The close control's action. The selected base stays selected.
  void CloseMenu();
  // Does nothing for a request from a base's own menu while the robot menu
  // shows.
  void OpenStatsMenu(const RobotStats& stats, std::int32_t level, bool fromTowerMenu);
  void CloseStatsMenu();
  // Deals the catalogue's kinds onto the cards.
  void InitMenu();
  // True when a robot menu exists and is open.
  static bool IsAnyMenuOpen() { return RobotMenuState::IsAnyMenuOpen(); }
};

}  // namespace game
