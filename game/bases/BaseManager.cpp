#include "game/bases/BaseManager.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "game/bases/Base.h"
#include "game/bases/BaseSaveData.h"
#include "game/bases/RobotUnlockManager.h"
#include "game/bases/RobotUpgradeManager.h"
#include "game/combat/Soldier.h"
#include "game/combat/UnitKinds.h"
#include "game/economy/SaveManager.h"
#include "game/waves/WaveManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/store/Settings.h"

namespace game {

namespace {


// Does nothing while no RobotUpgradeManager is live. `fromLoad` is true only for a soldier
// restored from a saved record.
void PutSoldierOn(Base& base, RobotKinds::RobotType type, bool fromLoad) {
  if (RobotUpgradeManager::Instance) RobotUpgradeManager::Instance->SpawnRobot(type, &base, fromLoad);
}

}  // namespace

void BaseManager::Awake() {
  if (Instance && Instance != this) {
    duplicate_ = true;
    gameObject().scene().Destroy(gameObject());
    return;
  }
  Instance = this;
  SoldierHomes::Instance = this;
}

void BaseManager::OnEnable() {
  if (duplicate_) return;
  Listen(MenuState::OnStateChanged, [this](MenuState::PageState s) { MainMenuChanged(s); });
  Listen(SaveManager::OnSave, [this] { Save(); });
  Listen(WaveManager::OnWaveLoaded, [this] { Load(); });
}

void BaseManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
  if (SoldierHomes::Instance == this) SoldierHomes::Instance = nullptr;
}

bool BaseManager::UnlockedBaseNear(const platform::Vector3& position, float clearance) const {
  for (const Base* base : bases) {
    if (!base || !base->unlocked) continue;
    const platform::Vector3 spot = base->transform().position();
    if (std::abs(position.x - spot.x) < clearance && std::abs(position.z - spot.z) < clearance) return true;
  }
  return false;
}

BaseState& BaseManager::GetBaseState(const BaseID& baseId) {
  // The key is the address of the id, so a copy of a BaseID with the same value would get an entry
  // of its own. An existing entry is returned unchanged, and map references stay valid while other
  // entries are added.
  return baseStates.try_emplace(&baseId, &baseId).first->second;
}

void BaseManager::UnlockRobotForBase(const BaseID& baseId, RobotType type) { GetBaseState(baseId).UnlockRobot(type); }

void BaseManager::AssignRobotToBase(const BaseID& baseId, RobotType type) { GetBaseState(baseId).AssignRobot(type); }

bool BaseManager::IsRobotUnlockedForBase(const BaseID& baseId, RobotType robotType) const {
  return RobotUnlockManager::Instance && RobotUnlockManager::Instance->IsUnlocked(baseId, robotType);
}

void BaseManager::ReturnSoldiersAtOnce() {
  for (Base* base : bases) {
    if (base && base->currentSoldier) base->currentSoldier->ReturnAtOnce();
  }
}

bool BaseManager::HasSoldierUnlocked() { return !Instance || Instance->MakeSureOfSoldier(); }

// Bases the current field has no spot for stand inactive and take no part.
bool BaseManager::MakeSureOfSoldier() {
  int unlockedCount = 0;
  for (Base* base : bases) {
    if (!base || !base->unlocked || !base->gameObject().activeInHierarchy()) continue;
    ++unlockedCount;
    if (!base->currentSoldier) PutSoldierOn(*base, RobotType::Pistol, false);
  }
  if (unlockedCount > 0) return true;

  const auto first = std::find_if(bases.begin(), bases.end(), [](const Base* b) { return b && b->baseId.value == 0; });
  if (first == bases.end()) return false;
  (*first)->UnlockBase(true);
  PutSoldierOn(**first, RobotType::Pistol, false);
  return true;
}

void BaseManager::SaveAllBases(const std::vector<Base*>& all) {
  for (const Base* base : all) SaveBase(base);
}

// A null base is logged and leaves the store untouched; SaveAllBases then goes on with the next
// one.
void BaseManager::SaveBase(const Base* base) {
  std::string error;
  const std::optional<BaseSaveData> data = BaseSaveData::FromBase(base, &error);
  if (!data) {
    platform::Log::Error("{0}", error);
    return;
  }
  data->WriteJson(saveText_);
  platform::SettingsStore& store = platform::Settings::Store();
  store.SetString(BaseSaveData::Key(data->baseId), saveText_);
  GetBaseState(base->baseId).SaveUnlockedRobots();
  store.Save();
  platform::Log::Info("Base saved: {0}", saveText_);
}

void BaseManager::LoadAllBases(const std::vector<Base*>& all) {
  // A wave manager set on the registry wins over the live one. With neither, loading goes ahead.
  const WaveManager* waves = waveManager ? waveManager : WaveManager::Instance;
  if (waves && waves->wasLastWave()) return;
  for (Base* base : all) {
    if (base) LoadBase(*base);
  }
}

void BaseManager::LoadBase(Base& base) {
  const std::int32_t id = base.baseId.value;
  const std::string key = BaseSaveData::Key(id);
  const platform::SettingsStore& store = platform::Settings::Store();
  if (!store.HasKey(key)) {
    platform::Log::Warning("No save data found for base: {0}", id);
  } else {
    const std::string text = store.GetString(key);
    std::string error;
    const std::optional<BaseSaveData> data = BaseSaveData::FromJson(text, &error);
    if (!data) {
      // A record this game cannot read is treated like a missing one.
      platform::Log::Warning("Unreadable save data for base: {0}: {1}", id, error);
    } else {
      // Levels start at 1 in play, so a record without a level, which reads as 0, comes back as
      // level 1.
      base.SetLevel(std::max(1, data->level));
      base.currentAmount = data->currentAmount;
      base.unlocked = data->unlocked;
      base.SetOccupied(data->occupied);
      base.price = data->price;
      BaseState& state = GetBaseState(base.baseId);
      state.LoadUnlockedRobots();

      const RobotType type = data->currentSoldierType;
      // An unlocked base saved without a soldier carries Pistol (see BaseSaveData::FromBase), so
      // it comes back with one. A locked, empty base carries None and stays empty. The occupied
      // flag is enough by itself.
      const bool holdsSoldier =
          (data->unlocked && type != RobotType::None && type != RobotType::Zombie) || data->occupied;
      if (!holdsSoldier) {
        platform::Log::Info("no current soldier");
      } else {
        state.AssignRobot(type);
        platform::Log::Info("Spawning robot for base: {0} robot: {1}", id, UnitKinds::Name(type));
        PutSoldierOn(base, type, true);
      }
      if (base.unlocked) base.UnlockBase(true);
      platform::Log::Info("Base loaded: {0}", text);
    }
  }
  platform::Log::Info("unlock pistol as first soldier always on base unlock?");
  // Reached whether the record was missing, unreadable or loaded. It comes after
  // LoadUnlockedRobots, so Pistol is added on top of whatever that restored.
  UnlockRobotForBase(base.baseId, RobotType::Pistol);
}

void BaseManager::EnableAllBases() {
  for (Base* base : bases) {
    if (base) base->gameObject().SetActive(true);
  }
}

void BaseManager::PlaceBases(const std::vector<platform::GameObject*>& spots) {
  for (std::size_t i = 0; i < bases.size(); ++i) {
    Base* base = bases[i];
    if (!base) continue;
    Soldier* soldier = base->currentSoldier;
    // Spots match bases by index: with 5 bases and 3 spots, bases 3 and 4 go inactive along with
    // their soldiers. A null spot counts as no spot.
    if (i >= spots.size() || !spots[i]) {
      base->gameObject().SetActive(false);
      if (soldier) soldier->gameObject().SetActive(false);
      continue;
    }
    base->transform().SetPosition(spots[i]->transform().position());
    base->gameObject().SetActive(true);
    // Done after the base has moved, so that a start position attached to the base is read at its
    // new place.
    if (soldier && base->occupied() && base->soldierStartPosition) {
      soldier->transform().SetPosition(base->soldierStartPosition->position());
    }
  }
}

void BaseManager::MainMenuChanged(MenuState::PageState s) {
  for (Base* base : bases) {
    if (base && !base->unlocked && base->unlockIcon) {
      base->unlockIcon->SetActive(s == MenuState::PageState::UpgradeMenu);
    }
  }
}

}  // namespace game
