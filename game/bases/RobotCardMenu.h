#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"

namespace platform {
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace platform

namespace game {

class BaseState;
class ButtonInteractableHandler;
class RobotMenuManager;
class RobotStats;

// One robot kind's card in the robot menu: bought for the selected base it
// can be assigned there for free; otherwise it offers the kind at its price.
class RobotCardMenu : public platform::Behaviour {
 public:
  using CardDelegate = platform::Event<RobotCardMenu*>;

  // A card was highlighted: every card moves its highlight, the preview
  // shows the card's kind.
  static inline platform::WorldLived<CardDelegate> OnMenuOpen;
  // A kind was assigned: every card refreshes its buttons.
  static inline platform::WorldLived<CardDelegate> OnCardSelected;

  static constexpr const char* kDefaultSelectText = "Assign";
  static constexpr const char* kDefaultSelectedText = "Assigned";

  const RobotStats* robotStats = nullptr;
  RobotMenuManager* robotMenuManager = nullptr;
  platform::Text* levelText = nullptr;  // the kind's name
  platform::Text* priceText = nullptr;
  platform::Button* buyButton = nullptr;
  platform::Button* selectButton = nullptr;
  platform::Text* selectButtonText = nullptr;
  std::string selectText = kDefaultSelectText;
  std::string selectedText = kDefaultSelectedText;
  platform::GameObject* buyUpgradeMenu = nullptr;
  ButtonInteractableHandler* robotImage = nullptr;
  platform::GameObject* locked = nullptr;
  // Bumps on a purchase or an assignment.
  platform::Transform* cardImageAnimator = nullptr;
  platform::GameObject* assignedHighlight = nullptr;
  platform::GameObject* selectHighlight = nullptr;
  platform::GameObject* buyHint = nullptr;
  platform::GameObject* openBuyHint = nullptr;
  platform::GameObject* upgradeAvailable = nullptr;
  // The selected base's state, refreshed on every check.
  BaseState* baseState = nullptr;

  void Init(const RobotStats& stats, RobotMenuManager& rm);
  void OnEnable() override;
  void OnDisable() override;

  void OpenMenu();
  void CheckAvailability();
  // The buy button's action.
  void BuyRobot();
  // The select button's action.
  void SelectRobot();
  void PreSelectCard();
  void OpenStatsMenu();
  bool CanBuy() const;
  void SetPrice();
  void DisableHints();

 private:
  void WireButtons();
  void RefreshBaseState();
  void SetName();
  void SeeCardOpened(const RobotCardMenu* card);
  platform::Routine CheckAfterFixedStep();
};

}  // namespace game
