/*
 * Runs one defence base: buying and upgrading it, holding its soldier, and loading that soldier's
 * shots over time. Money buys a level, the level and the soldier's stats give reloadTime, and the
 * Reload routine turns that time into currentAmount, which is passed on to the soldier. The
 * reloading handle is the shared state to watch: at most one Reload may run, so paths that start
 * one first stop the old one or check that the handle is null. Wave and level events empty the
 * ammunition and stop or restart the routine.
 */
#include "game/bases/Base.h"

#include <algorithm>
#include <limits>
#include <string>
#include <utility>

#include "game/bases/BaseManager.h"
#include "game/economy/BaseStats.h"
#include "game/bases/BoosterManager.h"
#include "game/bases/ReloadUI.h"
#include "game/bases/RobotMenuManager.h"
#include "game/combat/Robot.h"
#include "game/combat/RobotStats.h"
#include "game/combat/Soldier.h"
#include "game/core/GameReports.h"
#include "game/core/InterfaceSounds.h"
#include "game/core/LevelState.h"
#include "game/core/MenuState.h"
#include "game/economy/NumberShortener.h"
#include "game/economy/Player.h"
#include "game/waves/WaveManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/store/Settings.h"
#include "platform/ui/Text.h"

namespace game {

namespace {


constexpr int kPriceDecimals = 2;

void Show(platform::GameObject* object, bool show) {
  if (object) object->SetActive(show);
}

// Null when any link is missing: no soldier, no robot or no stats. A non-null answer therefore
// also proves that the soldier and its robot exist, which GetDmgs relies on.
const RobotStats* StatsOf(const Soldier* soldier) {
  return soldier && soldier->robot ? soldier->robot->robotStats : nullptr;
}

Base::RobotType TypeOf(const Soldier* soldier) {
  const RobotStats* stats = StatsOf(soldier);
  return stats ? stats->type : Base::RobotType::None;
}

}  // namespace

// Also switches the reload display, so the flag and what the player sees change together.
void Base::SetOccupied(bool value) {
  _occupied = value;
  Show(reloadingIndicator, value);
  if (reloadUI) reloadUI->gameObject().SetActive(value);
}

// Clamped on reading as well as in SetLevel, so a field holding 0 or less still counts as level 1
// in prices and reload times.
std::int32_t Base::Level() const { return std::max(1, _mL); }

void Base::SetLevel(std::int32_t value) {
  _mL = std::max(1, value);
  SetLevelText();
}

void Base::Awake() {
  // Stands until CalculateDeltaReload finds a soldier with stats.
  reloadTime = 1.0f;
  WritePrice();
  Show(unlockIcon, false);
}

void Base::OnEnable() {
  Listen(Player::OnPlayerMoneyChanged, [this] { ShowPrice(CanUnlock()); });
  Listen(LevelState::OnNextLevel, [this] { NextLevel(); });
  Listen(LevelState::OnLevelEnd, [this] { LevelEnd(); });
  Listen(WaveManager::OnWaveStart, [this] { WaveStart(); });
  Listen(WaveLoop::OnWaveEnd, [this] { WaveEnd(); });
}

void Base::Start() {
  currentAmount = 0;
  player = Player::Instance;
  game = LevelState::Current;
}

// Spends the price already held in the field, so that must be current on entry; Unlock, SetPrice
// and CanUpgrade refresh it. A locked base is unlocked, an unlocked one gains a level: at level 1
// it pays the price for level 1, then SetPrice loads the one for level 2.
void Base::BuyBase() {
  if (RobotMenuManager::IsAnyMenuOpen()) return;
  if (!MenuState::OnUpgradeTab()) return;
  if (!player) player = Player::Instance;
  if (!player || player->money < static_cast<float>(price)) return;
  // The money and the base it bought reach the disk together.
  const platform::SettingsStore::FlushBatch batch(platform::Settings::Store());

  InterfaceSounds::OnSelect.Raise();
  player->Pay(static_cast<float>(price));
  if (unlocked) {
    Upgrade();
    // The next purchase must pay the new level's price, whether or not
    // anything asked CanUpgrade in between.
    SetPrice();
    OnBaseUpgrade.Raise(this);
    OnUpgrade.Raise(this);
    GameReports::OnCustomEvent.Raise("UpgradeBase: " + std::to_string(baseId.value));
  } else {
    OnUnlock.Raise(this);
    GameReports::OnCustomEvent.Raise("UnlockBase: " + std::to_string(baseId.value));
    UnlockBase(true);
    // A bought base stands manned at once, so its robot menu is a tap away
    // rather than waiting for the next wave's check.
    BaseManager::HasSoldierUnlocked();
  }
  Show(upgradeHint, false);
  ShowPrice(CanUnlock());
  if (BaseManager::Instance) BaseManager::Instance->Save();
}

void Base::ClickUpgradeButton() {
  // Worked out afresh here, unlike in BuyBase, so the check below does not depend on an earlier
  // refresh.
  price = CalculatePrice();
  if (!player) player = Player::Instance;
  if (!player || player->money < static_cast<float>(price)) return;
  // The money and the base it bought reach the disk together.
  const platform::SettingsStore::FlushBatch batch(platform::Settings::Store());

  InterfaceSounds::OnSelect.Raise();
  Upgrade();
  OnBaseUpgrade.Raise(this);
  OnUpgrade.Raise(this);
  GameReports::OnCustomEvent.Raise("UpgradeBase: " + std::to_string(baseId.value));
  Show(upgradeHint, false);
  player->Pay(static_cast<float>(price));
  if (BaseManager::Instance) BaseManager::Instance->Save();
}

// More than a query: it refreshes price and repaints the label. The price has to be set first,
// because CanUnlock compares the money with that field.
bool Base::CanUpgrade() {
  price = unlocked ? CalculatePrice() : (stats ? stats->startUnlockPrice : price);
  const bool affordable = CanUnlock();
  ShowPrice(affordable);
  return affordable;
}

bool Base::CanUnlock() {
  if (!player) {
    player = Player::Instance;
    return false;
  }
  return player->money >= static_cast<float>(price);
}

// Priced by the level the base has now, not the one being bought; 0 without stats.
std::int32_t Base::CalculatePrice() const {
  return stats ? stats->GetWholePrice(Level()) : 0;
}

void Base::SetPrice() {
  if (unlocked) price = CalculatePrice();
}

void Base::Upgrade() {
  SetLevel(Level() + 1);
  // reloadTime is a cached value, so a new level has no effect on loading until it is
  // recalculated.
  CalculateDeltaReload();
}

// The guarded way in: does nothing while a robot menu is open or away from the main menu. Unlock
// itself makes no such checks.
void Base::UnlockBase(bool unlock) {
  if (RobotMenuManager::IsAnyMenuOpen() || !OnMainMenu()) return;
  Unlock(unlock);
}

void Base::Unlock(bool unlock) {
  Show(unlockIcon, !unlock);
  Show(upgradeIcon, unlock);
  currentAmount = 1;
  unlocked = unlock;
  SetOccupied(unlock);
  if (unlock) price = CalculatePrice();
  WritePrice();
  if (BaseManager::Instance) BaseManager::Instance->UnlockRobotForBase(baseId, RobotType::Pistol);
  SetLevelText();
}

float Base::GetReloadTime(float baseReload) const {
  return stats ? stats->GetReloadTime(baseReload, Level()) : baseReload;
}

std::string Base::DisplayName() const { return "Base " + std::to_string(baseId.value + 1); }

// The reload time one level ahead, leaving the base unchanged: at level 3 it asks the stats for
// level 4.
float Base::GetUpgradedReloadTime(float baseReload) const {
  return stats ? stats->GetReloadTime(baseReload, Level() + 1) : baseReload;
}

// Reload reads reloadTime at the start of each shot, so a change made halfway through a shot
// counts from the next one. Without soldier stats the old value stays.
void Base::CalculateDeltaReload() {
  const RobotStats* soldierStats = StatsOf(currentSoldier);
  if (!soldierStats) return;
  reloadTime = GetReloadTime(soldierStats->reloadSpeed);
  platform::Log::Info("reload time: {0}", reloadTime);
}

// Replaces whoever stands here. The old soldier is switched off before the pointer moves on, and
// the old routine is stopped before StartReload, which would otherwise return early on the held
// handle.
void Base::AssignSoldier(Soldier* soldier) {
  if (!soldier) return;
  if (currentSoldier) {
    currentSoldier->gameObject().SetActive(false);
    platform::Log::Info("switch soldier");
  }
  currentSoldier = soldier;
  if (soldierStartPosition) soldier->transform().SetPosition(soldierStartPosition->position());
  soldier->currentBase = this;
  CalculateDeltaReload();
  StopHeldRoutine();
  soldier->gameObject().SetActive(true);
  OnSoldierAssigned.Raise(this);
  if (!GameOver()) StartReload();
}

bool Base::IsSoldierAssigned(RobotType type) const { return currentSoldier && TypeOf(currentSoldier) == type; }

// Refuses only a second living robot of the kind already standing there.
bool Base::CanAssignSoldier(RobotType type) const {
  if (!currentSoldier) return true;
  const bool dead = currentSoldier->robot && currentSoldier->robot->isDeath;
  return TypeOf(currentSoldier) != type || dead;
}

void Base::RemoveSoldier(Soldier* soldier) {
  if (soldier) soldier->currentBase = nullptr;
  currentSoldier = nullptr;
  StopHeldRoutine();
}

// Loaded shots stay in currentAmount while the soldier is dragged; only the progress of the
// unfinished shot is lost. SoldierReachedBase carries on from that amount.
void Base::StartDragSoldier(Soldier*) {
  StopReloading();
  SetOccupied(false);
}

void Base::SoldierReachedBase(Soldier* soldier, bool startReload) {
  SetOccupied(true);
  // Must come before the new routine below, or two loops would both add shots.
  StopReloading();
  currentAmount = std::max(0, currentAmount);
  if (GameOver() || !startReload) return;
  reloading = StartRoutine(Reload());
  if (!soldier || !soldierStartPosition) return;
  const platform::Vector3 spot = soldierStartPosition->position();
  // The agent gets the same spot as the transform, so it has no older destination left to walk to.
  if (soldier->robot && soldier->robot->agent) soldier->robot->agent->SetDestination(spot);
  soldier->transform().SetPosition(spot);
}

// Does nothing while a routine is held, so repeated calls cannot double the loading speed.
void Base::StartReload() {
  if (!reloading.IsNull() || !currentSoldier || GameOver()) return;
  currentSoldier->gameObject().SetActive(true);
  reloading = StartRoutine(Reload());
}

void Base::StopReloading() {
  StopHeldRoutine();
  if (reloadUI) reloadUI->SetFillAmount(0.0f);
}

void Base::SetAmountText() {
  if (currentSoldier) currentSoldier->SetAmount(currentAmount);
}

void Base::SetUpgradeAvailable(bool value) { Show(upgradeAvailable, value); }

// Adapts a handler that does not need to know which base was upgraded.
platform::Subscription Base::ListenUpgrade(std::function<void()> handler) {
  return OnBaseUpgrade.Listen([handler = std::move(handler)](Base*) { handler(); });
}

// Opens only while GameOver() holds, so never during a running level.
void Base::OpenMenu() {
  if (!unlocked || !GameOver() || !OnMainMenu() || RobotMenuManager::IsAnyMenuOpen()) return;
  if (!MenuState::OnUpgradeTab()) return;
  InterfaceSounds::OnClick.Raise();
  if (RobotMenuManager::Instance) RobotMenuManager::Instance->OpenMenu(this);
}

void Base::ResetBase() {
  unlocked = false;
  SetOccupied(false);
  currentAmount = 0;
  _mL = 1;
  SetLevelText();
  if (currentSoldier) {
    currentSoldier->gameObject().SetActive(false);
    currentSoldier = nullptr;
    platform::Log::Info("Disabled current soldier");
  } else {
    platform::Log::Info("currentSoldier is null");
  }
  if (BaseManager::Instance) BaseManager::Instance->GetBaseState(baseId).ResetBase();
  // The first base is unlocked again at once; the others return to their locked look and their
  // starting price.
  if (baseId.value == 0) {
    UnlockBase(true);
  } else {
    Show(unlockIcon, true);
    Show(upgradeIcon, false);
    currentAmount = 1;
    price = stats ? stats->startUnlockPrice : price;
    WritePrice();
    SetLevelText();
  }
}

// Damage per unit of loading time, boosters included: damage 10, a reload time of 2 and a
// multiplier of 0.5 give 10 / (2 * 0.5) = 10. A smaller multiplier means faster loading.
float Base::GetDmgs() const {
  const RobotStats* soldierStats = StatsOf(currentSoldier);
  if (!soldierStats) return 0.0f;
  return currentSoldier->robot->damage / (GetReloadTime(soldierStats->reloadSpeed) * BoosterManager::Multiplier());
}

void Base::SetLevelText() {
  if (levelText) levelText->SetText("Lvl " + std::to_string(Level()));
}

void Base::WaveStart() {
  // Clears the handle so that StartReload begins a fresh shot for this wave.
  StopHeldRoutine();
  StartReload();
}

void Base::WaveEnd() {
  StopHeldRoutine();
  reloading = {};
  StopReloading();
  // Unused shots do not carry over to the next wave. The amount is zeroed before SetAmountText,
  // which passes it to the soldier.
  currentAmount = 0;
  SetAmountText();
}

void Base::LevelEnd() {
  StopReloading();
  currentAmount = 0;
  SetAmountText();
}

void Base::NextLevel() {
  SetLevelText();
  currentAmount = 0;
  SetAmountText();
  Show(unlockIcon, false);
}

// Loads shots without end until it is stopped from outside; the loop has no exit of its own.
platform::Routine Base::Reload() {
  if (GameOver()) {
    reloading = {};
    co_return;
  }
  co_await platform::EndOfFrame{};
  if (currentSoldier) currentSoldier->canDrag = true;
  if (reloadUI) reloadUI->ShowReloadUI();
  while (true) {
    float elapsed = 0.0f;
    if (reloadUI) reloadUI->ShowReloadUI();
    // Read once per shot, so a booster starting or ending halfway through changes only the next
    // one.
    const float period = reloadTime * BoosterManager::Multiplier();
    // At least one frame per shot, so a zero period cannot spin forever.
    do {
      // Time past the period is dropped: with a period of 0.5 and frames of 0.2, elapsed goes 0.2,
      // 0.4, 0.6, so the shot takes three frames and the next starts from 0, not 0.1.
      elapsed += platform::Time::deltaTime();
      if (reloadUI) reloadUI->SetFillAmount(period > 0.0f ? platform::Mathf::Clamp01(elapsed / period) : 1.0f);
      co_await platform::NextFrame{};
    } while (elapsed < period);
    if (reloadUI) reloadUI->SetFillAmount(1.0f);
    ++currentAmount;
    if (animator) animator->SetTrigger(reloadHash_);
    SetAmountText();
  }
}

void Base::ShowPrice(bool affordable) {
  WritePrice();
  if (!priceText) return;
  priceText->color = affordable ? kPriceInReach : kPriceOutOfReach;
}

// Every purchase changes the price, so the label follows it rather than
// keeping the price the base was built with.
void Base::WritePrice() {
  if (!priceText || shownPrice_ == price) return;
  shownPrice_ = price;
  priceText->SetText(NumberShortener::ConvertIntoWriting(static_cast<float>(price), kPriceDecimals));
}

// Counts as over when there is no LevelState at all, so no base loads without a level. OnMainMenu
// likewise answers true then.
bool Base::GameOver() const {
  const LevelState* manager = game ? game : LevelState::Current;
  return !manager || manager->gameOver;
}

bool Base::OnMainMenu() const {
  const LevelState* manager = game ? game : LevelState::Current;
  return !manager || manager->currentPageState == LevelState::PageState::MainMenu;
}

// The handle goes with the routine: StartReload starts only when it is null,
// so a stopped routine left in it would keep a reassigned soldier from ever
// loading again.
void Base::StopHeldRoutine() {
  if (!reloading.IsNull()) StopRoutine(reloading);
  reloading = {};
}

}  // namespace game
