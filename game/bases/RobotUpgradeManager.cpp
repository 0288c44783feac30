/*
 * Takes a robot from the spawner, finds its soldier and hands it to a base. Both SpawnRobot forms
 * ask the base first, so a refusal takes no robot, and both assign before raising OnRobotBought,
 * so its listeners run after the soldier is handed over. They differ in target, in fallback and in
 * when the analytics event goes out.
 */
#include "game/bases/RobotUpgradeManager.h"

#include <string>

#include "game/bases/Base.h"
#include "game/combat/Robot.h"
#include "game/combat/RobotStats.h"
#include "game/combat/Soldier.h"
#include "game/combat/UnitKinds.h"
#include "game/core/GameReports.h"
#include "game/waves/RobotSpawner.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

namespace game {

namespace {

// An active robot of `type` at the base's soldier spot, or nullptr.
Robot* SpawnAt(const Base& base, RobotKinds::RobotType type) {
  if (!RobotSpawner::Instance) return nullptr;
  // A base with no soldier spot set uses its own position.
  const platform::Vector3 spot =
      base.soldierStartPosition ? base.soldierStartPosition->position() : base.transform().position();
  return RobotSpawner::Instance->SpawnRobot(type, spot, true);
}

// The robot's soldier, or nullptr for a robot that is none (it is put away
// again, as nothing will take it).
Soldier* SoldierOf(Robot* robot) {
  if (!robot) return nullptr;
  Soldier* soldier = robot->gameObject().GetComponent<Soldier>();
  if (!soldier) {
    platform::Log::Warning("Robot {0} has no soldier to put on a base", robot->gameObject().name());
    robot->gameObject().SetActive(false);
  }
  return soldier;
}

}  // namespace

void RobotUpgradeManager::Awake() {
  // The first manager takes both slots together; a later one changes neither, and its destruction
  // leaves them alone.
  if (Instance) return;
  Instance = this;
  RobotLevels::Instance = this;
}

void RobotUpgradeManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
  if (RobotLevels::Instance == this) RobotLevels::Instance = nullptr;
}

bool RobotUpgradeManager::SpawnRobot(RobotType type) {
  Base* base = Base::currentSelectedBase;
  if (!base || !base->CanAssignSoldier(type)) return false;
  Soldier* soldier = SoldierOf(SpawnAt(*base, type));
  if (!soldier) return false;
  // Reported only once a soldier is in hand, so a failed spawn sends nothing.
  const std::string event = "RobotBought:" + std::string(UnitKinds::Name(type));
  GameReports::OnCustomEvent.Raise(event);
  platform::Log::Info("{0}", event);
  base->AssignSoldier(soldier);
  OnRobotBought.Raise();
  return true;
}

bool RobotUpgradeManager::SpawnRobot(RobotType type, Base* currentBase, bool fromLoad) {
  if (!currentBase || !currentBase->CanAssignSoldier(type)) return false;
  Robot* robot = SpawnAt(*currentBase, type);
  if (!fromLoad) {
    const std::string event = "SoldierSpawned:" + std::string(UnitKinds::Name(type));
    GameReports::OnCustomEvent.Raise(event);
    platform::Log::Info("{0}", event);
  }
  // Only a missing robot leads to the Pistol; a robot without a soldier is put away and the call
  // fails.
  if (!robot) robot = SpawnAt(*currentBase, RobotType::Pistol);
  Soldier* soldier = SoldierOf(robot);
  if (!soldier) return false;
  currentBase->AssignSoldier(soldier);
  OnRobotBought.Raise();
  return true;
}

void RobotUpgradeManager::SelectRobot(const RobotStats& stats) {
  // The result is dropped: after a refused or failed spawn nothing is assigned and the caller is
  // not told.
  if (Base::currentSelectedBase && Base::currentSelectedBase->CanAssignSoldier(stats.type)) SpawnRobot(stats.type);
}

}  // namespace game
