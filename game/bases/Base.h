#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "game/bases/BaseID.h"
#include "game/combat/RobotTypes.h"
#include "game/combat/SoldierHome.h"
#include "platform/anim/Animator.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Color.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace platform {
class GameObject;
class Text;
class Transform;
}  // namespace platform

namespace game {

class BaseStats;
class LevelState;
class Player;
class ReloadUI;
class Soldier;

// One defence slot behind the barricade. Bought and upgraded on the Upgrade
// page; during a wave it loads shots, one per reload period, for the soldier
// standing on it.
class Base : public platform::Behaviour, public SoldierHome {
 public:
  using RobotType = RobotKinds::RobotType;
  using BallBaseDelegate = platform::Event<Base*>;

  // The base whose robot menu is open.
  static inline platform::Ref<Base> currentSelectedBase;
  static inline platform::WorldLived<BallBaseDelegate> OnUpgrade;
  static inline platform::WorldLived<BallBaseDelegate> OnSoldierAssigned;
  static inline platform::WorldLived<BallBaseDelegate> OnUnlock;
  // This base gained a level.
  BallBaseDelegate OnBaseUpgrade;

  static constexpr const char* kReloadTrigger = "Reload";

  // Set by whoever builds the base.
  const BaseStats* stats = nullptr;
  platform::Transform* soldierStartPosition = nullptr;
  platform::Animator* animator = nullptr;
  ReloadUI* reloadUI = nullptr;
  platform::GameObject* reloadingIndicator = nullptr;
  platform::Text* levelText = nullptr;
  platform::Text* priceText = nullptr;
  platform::GameObject* unlockIcon = nullptr;
  platform::GameObject* upgradeIcon = nullptr;
  platform::GameObject* upgradeHint = nullptr;
  platform::GameObject* upgradeAvailable = nullptr;
  BaseID baseId;

  // While locked the unlock price, while unlocked the next upgrade's price;
  // the builder sets the initial value.
  std::int32_t price = 0;
  // The price label's colours. Out of reach reads as a warm tint, not a grey
  // lost on the greyed key.
  static constexpr platform::Color kPriceInReach{1.0f, 1.0f, 1.0f, 1.0f};
  static constexpr platform::Color kPriceOutOfReach{1.0f, 0.66f, 0.58f, 1.0f};
  bool unlocked = false;
  Soldier* currentSoldier = nullptr;
  // Loaded shots the soldier may fire.
  std::int32_t currentAmount = 0;
  // Reload period of the current soldier at the current level, before the
  // booster.
  float reloadTime = 1.0f;
  platform::RoutineHandle reloading;
  LevelState* game = nullptr;
  Player* player = nullptr;

  // A soldier stands on the base; setting it shows or hides the reload
  // display.
  bool occupied() const override { return _occupied; }
  void SetOccupied(bool value) override;
  std::int32_t loadedShots() const override { return currentAmount; }
  void ClearShots() override { currentAmount = 0; }
  platform::Transform* standSpot() const override { return soldierStartPosition; }
  platform::Subscription ListenUpgrade(std::function<void()> handler) override;
  // Never below 1, whatever was stored.
  std::int32_t Level() const;
  void SetLevel(std::int32_t value);

  void Awake() override;
  void OnEnable() override;
  void Start() override;

  // Buy or upgrade from the Upgrade page.
  void BuyBase();
  // Upgrade from the robot menu.
  virtual void ClickUpgradeButton();
  // Also brings the price label up to the price it sets.
  bool CanUpgrade();
  bool CanUnlock();
  std::int32_t CalculatePrice() const;
  void SetPrice();
  void Upgrade();
  // Only on the main menu with the robot menu closed.
  void UnlockBase(bool unlock);
  void Unlock(bool unlock);
  float GetReloadTime(float baseReload) const;
  // As players count them, from the left: "Base 1" is id 0.
  std::string DisplayName() const;
  // The same after one more upgrade: what the upgrade control sells.
  float GetUpgradedReloadTime(float baseReload) const;
  void CalculateDeltaReload();
  void AssignSoldier(Soldier* soldier);
  bool IsSoldierAssigned(RobotType type) const;
  bool CanAssignSoldier(RobotType type) const;
  void RemoveSoldier(Soldier* soldier);
  void StartDragSoldier(Soldier* soldier) override;
  void SoldierReachedBase(Soldier* soldier, bool startReload) override;
  void StartReload();
  void StopReloading();
  void SetAmountText();
  void SetUpgradeAvailable(bool value);
  void OpenMenu() override;
  // Back to the state of a new map level: base 0 bought at level 1, the
  // others locked.
  void ResetBase();
  // Damage per second of the soldier on the base.
  float GetDmgs() const;
  void SetLevelText();

  void WaveStart();
  void WaveEnd();
  void LevelEnd();
  void NextLevel();

 private:
  platform::Routine Reload();
  // The label shows what a press would cost, grey while the wallet cannot pay.
  void ShowPrice(bool affordable);
  void WritePrice();
  bool GameOver() const;
  bool OnMainMenu() const;
  void StopHeldRoutine();

  bool _occupied = false;
  std::int32_t _mL = 1;
  // What the price label was last given, so it is formatted only on a change.
  std::optional<std::int32_t> shownPrice_;
  int reloadHash_ = platform::Animator::StringToHash(kReloadTrigger);
};

}  // namespace game
