/*
 * Works out whether the player can afford anything and sets the shared marker and the bases' own
 * markers to match. CheckUpgrade does the whole computation; it runs on money changes, when the
 * robot menu closes, when the upgrade tab opens, and on a timer while the level is over. Moving to
 * another page or starting a level hides only the base markers. Each kind's price is read once
 * into typePriceDict_ and reused from then on.
 */
#include "game/bases/UpgradeIndicator.h"

#include <algorithm>

#include "game/bases/Base.h"
#include "game/bases/BaseBarricada.h"
#include "game/bases/BaseManager.h"
#include "game/bases/BaseState.h"
#include "game/bases/RobotMenuManager.h"
#include "game/combat/RobotStats.h"
#include "game/core/LevelState.h"
#include "game/core/MenuState.h"
#include "game/economy/Player.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace game {

namespace {

bool Affordable(float price) { return Player::Instance && Player::Instance->money >= price; }

bool Lacks(const BaseState& state, RobotKinds::RobotType type) {
  return std::find(state.unlockedRobots.begin(), state.unlockedRobots.end(), type) == state.unlockedRobots.end();
}

}  // namespace

void UpgradeIndicator::OnEnable() {
  InitTypePriceDict();
  Listen(Player::OnPlayerMoneyChanged, [this] { CheckUpgrade(); });
  Listen(RobotMenuManager::OnMenuClose, [this] { CheckUpgrade(); });
  Listen(MenuState::OnStateChanged, [this](MenuState::PageState page) {
    if (page == MenuState::PageState::UpgradeMenu) {
      CheckUpgrade();
    } else {
      HideBaseMarkers();
    }
  });
  Listen(LevelState::OnNextLevel, [this] {
    // Reads the marker's own switch, so a hidden parent does not make it count as off.
    canUpgrade = upgradeIndicator && upgradeIndicator->activeSelf();
    HideBaseMarkers();
  });
  Listen(LevelState::OnLevelEnd, [this] {
    // This only switches the marker on; when canUpgrade is false the marker keeps its state.
    if (canUpgrade && upgradeIndicator) upgradeIndicator->SetActive(true);
  });
}

void UpgradeIndicator::Update() {
  const LevelState* level = LevelState::Current;
  if (!level || !level->gameOver) return;
  // Unscaled time keeps the recheck running even when the game's time scale is zero.
  sinceCheck_ += platform::Time::unscaledDeltaTime();
  if (sinceCheck_ >= kRecheckSeconds) CheckUpgrade();
}

void UpgradeIndicator::InitTypePriceDict() {
  for (const RobotStats* stats : robotKinds) {
    if (!stats) continue;
    // The first entry of a kind sets its price, and later duplicates are skipped.
    const auto known = std::find_if(typePriceDict_.begin(), typePriceDict_.end(),
                                    [stats](const auto& entry) { return entry.first == stats->type; });
    if (known == typePriceDict_.end()) typePriceDict_.emplace_back(stats->type, static_cast<float>(stats->GetPrice()));
  }
}

void UpgradeIndicator::CheckUpgrade() {
  // Reset on every check, so one caused by an event also puts off the next timed one.
  sinceCheck_ = 0.0f;
  // Tries again in case robotKinds was still empty when the component was enabled.
  if (typePriceDict_.empty()) InitTypePriceDict();
  const BaseBarricada* barricade = baseBarricada ? baseBarricada : BaseBarricada::Instance;
  BaseManager* registry = baseManager ? baseManager : BaseManager::Instance;
  bool any = barricade && barricade->CanUpgrade();
  // Base markers show on the upgrade tab only; the tab's dot shows anywhere.
  const bool onUpgradeTab = MenuState::OnUpgradeTab();
  if (registry) {
    for (Base* base : registry->bases) {
      // A base the field has no spot for cannot be reached.
      if (!base || !base->gameObject().activeInHierarchy()) continue;
      const bool marked = base->CanUpgrade() || BuysARobot(*registry, *base);
      base->SetUpgradeAvailable(marked && onUpgradeTab);
      // The loop goes on after the first hit, because each base still needs its own marker set.
      // The tab is left out of this value: off the tab, one base with something affordable lights
      // the shared marker but not its own.
      any = any || marked;
    }
  }
  if (upgradeIndicator) upgradeIndicator->SetActive(any);
}

// A locked base takes no robot until it is bought; an open one is marked for
// the first affordable kind it lacks.
bool UpgradeIndicator::BuysARobot(BaseManager& registry, const Base& base) const {
  if (!base.unlocked) return false;
  const BaseState& state = registry.GetBaseState(base.baseId);
  return std::any_of(typePriceDict_.begin(), typePriceDict_.end(), [&state](const auto& entry) {
    // Both tests must hold for the same kind: an affordable kind already owned does not count, nor
    // does a missing one that costs too much.
    return Affordable(entry.second) && Lacks(state, entry.first);
  });
}

void UpgradeIndicator::HideBaseMarkers() {
  BaseManager* registry = baseManager ? baseManager : BaseManager::Instance;
  if (!registry) return;
  // Inactive bases are cleared too, although CheckUpgrade passes over them.
  for (Base* base : registry->bases) {
    if (base) base->SetUpgradeAvailable(false);
  }
}

}  // namespace game
