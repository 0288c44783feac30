#include "game/bases/RobotCardMenu.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "game/bases/Base.h"
#include "game/bases/BaseManager.h"
#include "game/bases/BaseState.h"
#include "game/bases/ButtonInteractableHandler.h"
#include "game/bases/RobotMenuManager.h"
#include "game/bases/RobotUnlockManager.h"
#include "game/bases/RobotUpgradeManager.h"
#include "game/combat/RobotStats.h"
#include "game/economy/NumberShortener.h"
#include "game/economy/Player.h"
#include "game/core/MenuBump.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/store/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

namespace {

constexpr int kPriceDecimals = 2;
// The assigned card's stats panel opens once the highlight has moved.
constexpr float kAssignedStatsDelay = 0.1f;

void Show(platform::GameObject* object, bool show) {
  if (object) object->SetActive(show);
}

void Show(platform::Button* button, bool show) {
  if (button) button->gameObject().SetActive(show);
}

void SetInteractable(platform::Button* button, bool value) {
  if (button) button->SetInteractable(value);
}

void Bump(platform::Transform* transform) {
  if (transform) MenuBump::Play(*transform);
}

// The unsigned char parameter matters: std::toupper is undefined for negative values, which a
// plain char outside ASCII may hold.
std::string UpperCase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

// Buying and assigning change the wallet and the base together; they reach
// the disk in one commit.
void SaveBases() {
  if (BaseManager::Instance) BaseManager::Instance->Save();
}

}  // namespace

void RobotCardMenu::Init(const RobotStats& stats, RobotMenuManager& rm) {
  robotStats = &stats;
  robotMenuManager = &rm;
  if (robotImage) {
    // With a name given here, the handler does not take over whatever sprite the picture happens
    // to show when it first keeps its original.
    robotImage->originalSprite = stats.robotSprite;
    robotImage->disabledSprite = stats.disabledRobotSprite;
    if (robotImage->targetImage) robotImage->targetImage->sprite = stats.robotSprite;
  }
  SetName();
  SetPrice();
  WireButtons();
}

// At the dealing rather than at the card's first start: the first run's
// guide presses card 0's select button before the menu was ever opened.
void RobotCardMenu::WireButtons() {
  if (selectButton) {
    // Cleared first, so a second Init does not make one press act twice.
    selectButton->onClick.RemoveAllListeners();
    selectButton->onClick.AddListener([this] {
      SelectRobot();
      OpenMenu();
    });
  }
  if (buyButton) {
    buyButton->onClick.RemoveAllListeners();
    buyButton->onClick.AddListener([this] {
      BuyRobot();
      OpenMenu();
    });
  }
}

void RobotCardMenu::OnEnable() {
  // A card that was dealt no kind draws nothing and listens to nothing.
  if (!robotStats) return;
  const RobotUnlockManager* unlocks = RobotUnlockManager::Instance;
  // Without an unlock manager the kind counts as unlocked.
  if (!unlocks || unlocks->IsUnlocked(robotStats->type)) {
    Show(locked, false);
    Show(buyUpgradeMenu, true);
    // Raised before the Listen calls below, so on its first enabling the card does not hear its
    // own event, while cards enabled earlier do.
    OnMenuOpen.Raise(this);
  } else {
    Show(locked, true);
    Show(buyUpgradeMenu, false);
    DisableHints();
    if (robotImage) robotImage->SetInteractable(false);
  }
  Listen(OnMenuOpen, [this](RobotCardMenu* card) { SeeCardOpened(card); });
  Listen(OnCardSelected, [this](RobotCardMenu*) { CheckAvailability(); });
  Listen(RobotUpgradeManager::OnRobotUpgraded, [this] { SetName(); });
  Listen(Player::OnPlayerMoneyChanged, [this] { CheckAvailability(); });
}

void RobotCardMenu::OnDisable() {
  // Otherwise a card closed while highlighted would come back with the old marks until the next
  // event.
  Show(assignedHighlight, false);
  Show(selectHighlight, false);
}

void RobotCardMenu::SeeCardOpened(const RobotCardMenu* card) {
  Show(selectHighlight, card == this);
  if (card == this) OpenStatsMenu();
}

void RobotCardMenu::OpenMenu() {
  RefreshBaseState();
  SetName();
  SetPrice();
  // A closed menu's cards check when it opens.
  if (isActiveAndEnabled()) StartRoutine(CheckAfterFixedStep());
}

// Waiting for a fixed step lets the calls that follow OpenMenu finish first, such as the
// SelectRobot that RobotMenuManager makes for the standing soldier's card.
platform::Routine RobotCardMenu::CheckAfterFixedStep() {
  co_await platform::FixedStep{};
  CheckAvailability();
}

void RobotCardMenu::CheckAvailability() {
  if (!robotStats) return;
  RefreshBaseState();
  SetPrice();
  const bool canBuy = CanBuy();
  if (baseState && baseState->IsRobotUnlocked(robotStats->type)) {
    Show(selectButton, true);
    Show(buyButton, false);
    const bool assigned = baseState->IsRobotAssigned(robotStats->type);
    SetInteractable(selectButton, !assigned);
    if (selectButtonText) selectButtonText->SetText(assigned ? selectedText : selectText);
    Show(assignedHighlight, assigned);
    if (assigned) {
      platform::Log::Info("ASSIGNED!{0}", gameObject().name());
      // SeeCardOpened answers this event by opening the stats at once; the delayed call below
      // opens them again after the other cards have handled the event.
      OnMenuOpen.Raise(this);
      Invoke([this] { OpenStatsMenu(); }, kAssignedStatsDelay);
    }
    // Changes the picture alone; SetInteractable would also switch the handler's own button if it
    // has one.
    if (robotImage) robotImage->SwapSprites(true);
    SetInteractable(buyButton, canBuy);
  } else {
    Show(selectButton, false);
    Show(buyButton, true);
    SetInteractable(selectButton, false);
    if (selectButtonText) selectButtonText->SetText(selectText);
    Show(assignedHighlight, false);
    SetInteractable(buyButton, canBuy);
    if (robotImage) robotImage->SetInteractable(canBuy);
  }
}

void RobotCardMenu::BuyRobot() {
  if (!robotStats) return;
  RefreshBaseState();
  // Bought for this base already: a buy button left showing assigns it
  // for free rather than charging a second time.
  if (baseState && baseState->IsRobotUnlocked(robotStats->type)) {
    SelectRobot();
    return;
  }
  if (!CanBuy()) {
    platform::Log::Error("CAN NOT BUY");
    SetInteractable(buyButton, false);
    return;
  }
  Base* base = Base::currentSelectedBase;
  const platform::SettingsStore::FlushBatch batch(platform::Settings::Store());
  RobotUpgradeManager* robots = RobotUpgradeManager::Instance;
  if (!base || !robots || !robots->SpawnRobot(robotStats->type)) {
    platform::Log::Error("CAN NOT SPAWN");
    return;
  }
  Bump(cardImageAnimator);
  Player::Instance->Pay(static_cast<float>(robotStats->GetPrice()));
  if (BaseManager::Instance) BaseManager::Instance->UnlockRobotForBase(base->baseId, robotStats->type);
  SetInteractable(selectButton, true);
  if (selectButtonText) selectButtonText->SetText(selectText);
  SelectRobot();
  CheckAvailability();
  SaveBases();
}

void RobotCardMenu::SelectRobot() {
  if (!robotStats) return;
  RefreshBaseState();
  Base* base = Base::currentSelectedBase;
  if (!base || !baseState || !baseState->IsRobotUnlocked(robotStats->type)) return;
  const platform::SettingsStore::FlushBatch batch(platform::Settings::Store());
  Bump(cardImageAnimator);
  BaseManager* bases = BaseManager::Instance;
  if (bases) bases->AssignRobotToBase(base->baseId, robotStats->type);
  // A refusal here skips only the upgrade manager's call; the base still records the kind as
  // assigned.
  if (base->CanAssignSoldier(robotStats->type) && RobotUpgradeManager::Instance) {
    RobotUpgradeManager::Instance->SelectRobot(*robotStats);
  }
  // Recorded again so that this kind stands as the assigned one whatever the call above did to the
  // base's state.
  if (bases) bases->AssignRobotToBase(base->baseId, robotStats->type);
  SetInteractable(buyButton, false);
  SaveBases();
  // Raised last, so that the cards checking themselves in response read the new assignment.
  OnCardSelected.Raise(this);
}

// Through the card event, so the highlight leaves whichever card had it
// and the preview follows.
void RobotCardMenu::PreSelectCard() { OnMenuOpen.Raise(this); }

void RobotCardMenu::OpenStatsMenu() {
  if (!robotStats || !robotMenuManager) return;
  robotMenuManager->OpenStatsMenu(*robotStats, 1, false);
  platform::Log::Info("open menu... highlight effect{0}", robotStats->robotName);
}

// Money equal to the price is enough: 200 buys a robot priced at 200. Missing stats or a missing
// player give false.
bool RobotCardMenu::CanBuy() const {
  const Player* player = Player::Instance;
  return robotStats && player && player->money >= static_cast<float>(robotStats->GetPrice());
}

void RobotCardMenu::SetPrice() {
  if (priceText && robotStats) {
    priceText->SetText(NumberShortener::ConvertIntoWriting(static_cast<float>(robotStats->GetPrice()), kPriceDecimals));
  }
}

void RobotCardMenu::DisableHints() {
  Show(buyHint, false);
  Show(openBuyHint, false);
  Show(upgradeAvailable, false);
}

// Leaves baseState null when no base is selected or no manager is live, so users of it test it
// first.
void RobotCardMenu::RefreshBaseState() {
  const Base* base = Base::currentSelectedBase;
  baseState = base && BaseManager::Instance ? &BaseManager::Instance->GetBaseState(base->baseId) : nullptr;
}

void RobotCardMenu::SetName() {
  if (levelText && robotStats) levelText->SetText(UpperCase(robotStats->robotName));
}

}  // namespace game
