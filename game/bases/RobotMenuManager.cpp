/*
 * Fills the robot menu's cards from the catalogue, and opens and closes the menu panel. Start
 * deals one kind to each card. Opening the menu then stores the base as the shared selected base,
 * shows the panel, refreshes the dealt cards and selects the one matching the soldier standing
 * there. The stats panel is a separate object, switched on and filled on request.
 */
#include "game/bases/RobotMenuManager.h"

#include <string>

#include "game/bases/Base.h"
#include "game/bases/RobotCardMenu.h"
#include "game/bases/RobotStatsMenu.h"
#include "game/bases/RobotUpgradeManager.h"
#include "game/bases/UpgradeBaseButton.h"
#include "game/combat/Robot.h"
#include "game/combat/RobotStats.h"
#include "game/combat/Soldier.h"
#include "game/core/InterfaceSounds.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"

namespace game {

namespace {

void Show(platform::GameObject* object, bool show) {
  if (object) object->SetActive(show);
}

// None covers an empty base as well as a soldier whose robot or stats are not set.
RobotKinds::RobotType SoldierType(const Base& base) {
  const Soldier* soldier = base.currentSoldier;
  return soldier && soldier->robot && soldier->robot->robotStats ? soldier->robot->robotStats->type
                                                                 : RobotKinds::RobotType::None;
}

}  // namespace

void RobotMenuManager::Awake() {
  // A second manager leaves both slots to the first, and OnDestroy clears a slot only if it still
  // points at this object.
  if (Instance) return;
  Instance = this;
  Current = this;
}

void RobotMenuManager::Start() { InitMenu(); }

void RobotMenuManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
  if (Current == this) Current = nullptr;
}

void RobotMenuManager::InitMenu() {
  const RobotUpgradeManager* catalogue = robotUpgradeManager ? robotUpgradeManager : RobotUpgradeManager::Instance;
  if (!catalogue) return;
  const std::vector<const RobotStats*>& kinds = catalogue->robotStats;
  if (robotCardMenu.size() < kinds.size()) {
    platform::Log::Error("Robot menu: {0} cards for {1} robot kinds; the last kinds get no card",
                         robotCardMenu.size(), kinds.size());
  }
  // Cards and kinds are matched by index: with 10 cards and 7 kinds, cards 0 to 6 are dealt and 7
  // to 9 hidden. A null kind hides its card too.
  for (std::size_t i = 0; i < robotCardMenu.size(); ++i) {
    RobotCardMenu* card = robotCardMenu[i];
    if (!card) continue;
    const bool dealt = i < kinds.size() && kinds[i];
    card->gameObject().SetActive(dealt);
    if (dealt) card->Init(*kinds[i], *this);
  }
}

bool RobotMenuManager::IsMenuOpen() const { return menuPanel && menuPanel->activeInHierarchy(); }

void RobotMenuManager::OpenMenu(Base* openFrom) {
  if (IsMenuOpen() || !openFrom) return;
  // Set before the event and the cards run, since the cards work on the selected base.
  Base::currentSelectedBase = openFrom;
  if (upgradeBaseButton) upgradeBaseButton->GetVisible(openFrom);
  OnMenuOpen.Raise();
  if (baseTitle) baseTitle->SetText(openFrom->DisplayName());
  Show(menuPanel, true);

  // Only cards that were dealt a kind take part; InitMenu switched the spare ones off.
  std::vector<RobotCardMenu*> cards;
  for (RobotCardMenu* card : robotCardMenu) {
    if (card && card->robotStats && card->gameObject().activeSelf()) cards.push_back(card);
  }
  if (cards.empty()) return;
  if (!openFrom->currentSoldier) cards.front()->PreSelectCard();
  const RobotKinds::RobotType standing = SoldierType(*openFrom);
  bool matched = false;
  for (RobotCardMenu* card : cards) {
    card->OpenMenu();
    if (openFrom->currentSoldier && card->robotStats->type == standing) {
      card->SelectRobot();
      matched = true;
    }
  }
  // A soldier whose kind has no card here matches nothing in the loop, so the first card is
  // preselected instead.
  if (openFrom->currentSoldier && !matched) cards.front()->PreSelectCard();
}

void RobotMenuManager::CloseMenu() {
  OnMenuClose.Raise();
  InterfaceSounds::OnClick.Raise();
  Show(closeButtonHand, false);
  Show(upgradeButtonHand, false);
  Show(menuPanel, false);
}

void RobotMenuManager::OpenStatsMenu(const RobotStats& stats, std::int32_t, bool fromTowerMenu) {
  if (fromTowerMenu && IsMenuOpen()) return;
  if (!robotStatsMenu) return;
  // Activated before it is filled, because RobotStatsMenu skips rows that are not active in the
  // hierarchy.
  robotStatsMenu->gameObject().SetActive(true);
  robotStatsMenu->OpenMenu(stats, false);
}

void RobotMenuManager::CloseStatsMenu() {
  if (robotStatsMenu) robotStatsMenu->gameObject().SetActive(false);
}

}  // namespace game
