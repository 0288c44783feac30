/*
 * Turns live game state into a JSON record and cuts such a record down to its purchases. Capture
 * walks the singleton managers one by one, so a manager that isn't there costs its own keys and
 * nothing else. Purchases then works on that record alone and touches no manager, so two captures
 * can be compared by what was bought, whatever the money, wave or settings were at the time.
 */
#include "game/flow/SaveStateReport.h"

#include <string>

#include "game/bases/Base.h"
#include "game/bases/BaseBarricada.h"
#include "game/bases/BaseManager.h"
#include "game/bases/BaseState.h"
#include "game/combat/BaseWall.h"
#include "game/combat/Robot.h"
#include "game/combat/RobotStats.h"
#include "game/combat/Soldier.h"
#include "game/combat/UnitKinds.h"
#include "game/economy/Player.h"
#include "game/economy/SaveKeys.h"
#include "game/presentation/SoundManager.h"
#include "game/waves/WaveManager.h"
#include "platform/services/Haptics.h"
#include "platform/store/Settings.h"

namespace game {

namespace {

// A base without a soldier, a soldier without a robot and a robot without stats all end as the
// name of RobotType::None, so the report has text here in every case.
std::string SoldierKind(const Base& base) {
  const Soldier* soldier = base.currentSoldier;
  const Robot* robot = soldier ? soldier->robot : nullptr;
  const RobotKinds::RobotType type = robot && robot->robotStats ? robot->robotStats->type : RobotKinds::RobotType::None;
  return std::string(UnitKinds::Name(type));
}

// The kinds bought for the base, in the order they were bought.
platform::JsonRecord Owned(BaseManager& registry, const Base& base) {
  // Created as an array up front, so a base with no purchases reports an empty list.
  platform::JsonRecord owned = platform::JsonRecord::array();
  for (const RobotKinds::RobotType type : registry.GetBaseState(base.baseId).unlockedRobots) {
    owned.push_back(std::string(UnitKinds::Name(type)));
  }
  return owned;
}

}  // namespace

// Both keys are written whatever the input holds: a state captured without managers gives an empty
// base list and barricade level 0, which keeps two results comparable key by key.
platform::JsonRecord SaveStateReport::Purchases(const platform::JsonRecord& captured) {
  platform::JsonRecord bought = platform::JsonRecord::object();
  platform::JsonRecord bases = platform::JsonRecord::array();
  if (captured.contains("bases")) {
    // Expects the four keys that Capture writes for a base; the soldier's current robot is
    // dropped, as it is an assignment and not a purchase.
    for (const platform::JsonRecord& base : captured["bases"]) {
      bases.push_back({{"id", base["id"]}, {"level", base["level"]}, {"unlocked", base["unlocked"]},
                       {"owned", base["owned"]}});
    }
  }
  bought["bases"] = bases;
  bought["barricade"] = captured.contains("barricade") ? captured["barricade"]["level"] : platform::JsonRecord(0);
  return bought;
}

platform::JsonRecord SaveStateReport::Capture() {
  platform::JsonRecord state = platform::JsonRecord::object();
  state["level"] = Player::GetLevels();
  if (const WaveManager* waves = WaveManager::Instance) {
    state["mapLevel"] = waves->currentLevelIndex;
    state["wave"] = waves->currentWaveIndex;
  }
  if (const Player* player = Player::Instance) state["money"] = player->money;
  if (BaseManager* registry = BaseManager::Instance) {
    platform::JsonRecord bases = platform::JsonRecord::array();
    // Empty slots are skipped, so a position in the reported array can differ from the one in the
    // registry; match bases by id.
    for (const Base* base : registry->bases) {
      if (!base) continue;
      bases.push_back({{"id", base->baseId.value},
                       {"level", base->Level()},
                       {"unlocked", base->unlocked},
                       {"robot", SoldierKind(*base)},
                       {"owned", Owned(*registry, *base)}});
    }
    state["bases"] = bases;
  }
  if (const BaseBarricada* barricade = BaseBarricada::Instance) {
    const BaseWall* wall = barricade->baseWall;
    // A barricade without a wall reports health 0 and still gives its level.
    state["barricade"] = {{"level", barricade->currentLevel}, {"health", wall ? wall->maxHealth : 0.0f}};
  }
  const platform::SettingsStore& store = platform::Settings::Store();
  // A volume that was never stored reads as 1, full volume.
  state["settings"] = {{"music", store.GetFloat(SoundManager::kMusicVolumeKey, 1.0f)},
                       {"sound", store.GetFloat(SoundManager::kSoundVolumeKey, 1.0f)},
                       {"vibration", platform::Haptics::enabled()}};
  return state;
}

}  // namespace game
