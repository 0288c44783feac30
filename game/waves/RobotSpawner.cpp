/*
 * Hands out units from queues of reusable copies, built once in Awake from the paired template and
 * stats lists. A request looks up the queue of its type, takes the first free unit or makes a new
 * copy, places it, and puts it at the back. A unit therefore leaves its queue only for the length
 * of one hand-out, and the queue holds busy and free units alike. The player spawner also
 * announces and records each hand-out.
 */
#include "game/waves/RobotSpawner.h"

#include <algorithm>

#include "game/combat/RobotStats.h"
#include "game/combat/UnitKinds.h"
#include "game/core/PooledObjectFactory.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace game {

void RobotSpawner::Awake() {
  if (IsPlayerSpawner()) {
    // Leaving here keeps both maps empty, so a second player spawner answers unit requests with
    // the warning and no unit.
    if (Instance) return;
    Instance = this;
  }

  recentPlayerActions.clear();
  robotDictionary.clear();
  zombieDictionary.clear();

  if (robotStats.size() != robotTemplates.size()) {
    platform::Log::Error("RobotSpawner '{0}': {1} templates but {2} stats; the lists must match entry for entry.",
                         gameObject().name(), robotTemplates.size(), robotStats.size());
  }
  // An index past the shorter list has no partner: 5 templates with 4 stats give at most 4 pools.
  const std::size_t count = std::min(robotTemplates.size(), robotStats.size());
  for (std::size_t i = 0; i < count; ++i) BuildPool(i);
}

void RobotSpawner::OnDestroy() {
  // A player spawner that never took the slot must not clear it for the one that did.
  if (Instance == this) Instance = nullptr;
}

void RobotSpawner::BuildPool(std::size_t templateIndex) {
  const RobotStats* stats = robotStats[templateIndex];
  if (!stats) return;
  const bool newZombieType = !zombieDictionary.contains(stats->zombieType);
  const bool newRobotType = !robotDictionary.contains(stats->type);
  // Both keys already lead to earlier queues, so copies made here could never be requested.
  if (!newZombieType && !newRobotType) return;

  RobotQueue& queue = queues_.emplace_back();
  for (std::int32_t made = 0; made < poolSize; ++made) {
    if (Robot* copy = MakeCopy(templateIndex)) queue.push_back(copy);
  }

  // try_emplace leaves an existing key alone. On a zombie spawner the first template takes its own
  // ZombieType and RobotType Zombie; the next kind is added under its ZombieType only, and Zombie
  // still leads to the first queue.
  zombieDictionary.try_emplace(stats->zombieType, &queue);
  robotDictionary.try_emplace(stats->type, &queue);
}

Robot* RobotSpawner::MakeCopy(std::size_t templateIndex) {
  const std::string& templateName = robotTemplates[templateIndex];
  platform::GameObject* object = PooledObjectFactory::CreateInactive(gameObject().scene(), templateName, &transform());
  if (!object) return nullptr;
  Robot* robot = object->GetComponent<Robot>();
  if (!robot) {
    platform::Log::Error("Unit template '{0}' has no Robot.", templateName);
    return nullptr;
  }
  // Never handed out yet, so free; enabling clears the flag.
  robot->idle = true;
  robot->PrepareForPool();
  return robot;
}

bool RobotSpawner::IsFree(const Robot& robot) {
  // A zombie killed by damage is put away dead but never idle; it is as free
  // as one the wave end put away.
  return !robot.gameObject().activeSelf() && (robot.idle || robot.isDeath);
}

Robot* RobotSpawner::TakeFree(RobotQueue& queue) {
  // Oldest hand-out first. Units die in any order, so a busy unit near the
  // head must not hide the free ones behind it: making a copy then would
  // grow the pool by one every time a long-lived unit stands at the head.
  const auto free = std::find_if(queue.begin(), queue.end(), [](const Robot* robot) { return IsFree(*robot); });
  if (free == queue.end()) return nullptr;
  Robot* robot = *free;
  // Out of the queue until Requeue puts it back; a caller that skips that step loses the unit for
  // reuse and for PutAwayAll.
  queue.erase(free);
  // A new life: handles taken in the last one (a bullet's target, a pending
  // shrink) must not reach the unit it has become.
  robot->gameObject().scene().BeginNewLife(robot->gameObject());
  return robot;
}

// Picks the first stats entry of the type, the same one whose template built the type's pool, so a
// grown queue stays uniform.
Robot* RobotSpawner::MakeZombie(ZombieType type) {
  const auto entry = std::find_if(robotStats.begin(), robotStats.end(),
                                  [type](const RobotStats* stats) { return stats && stats->zombieType == type; });
  const auto index = static_cast<std::size_t>(entry - robotStats.begin());
  // The stats list may be the longer one, so a match can lie past the last template.
  if (entry == robotStats.end() || index >= robotTemplates.size()) return nullptr;
  return MakeCopy(index);
}

Robot* RobotSpawner::MakeRobot(RobotType type) {
  const std::size_t count = std::min(robotTemplates.size(), robotStats.size());
  for (std::size_t i = 0; i < count; ++i) {
    if (robotStats[i] && robotStats[i]->type == type) return MakeCopy(i);
  }
  return nullptr;
}

Robot* RobotSpawner::SpawnZombieRobot(ZombieType type, std::int32_t level, platform::Vector3 position,
                                      platform::Quaternion rotation) {
  const auto pool = zombieDictionary.find(type);
  if (pool == zombieDictionary.end()) {
    platform::Log::Warning("ZombiePool with type '{0}' doesn't exist.", UnitKinds::Name(type));
    return nullptr;
  }
  RobotQueue& queue = *pool->second;
  Robot* robot = TakeFree(queue);
  // Also the normal path for a pool built with poolSize 0, whose queue is registered but empty.
  if (!robot) robot = MakeZombie(type);
  if (!robot) return nullptr;
  PlaceAndSetUp(*robot, level, position, rotation);
  Requeue(queue, *robot);
  return robot;
}

void RobotSpawner::SpawnRobot(RobotType type, std::int32_t level, platform::Vector3 position,
                              platform::Quaternion rotation) {
  // The pointer stays valid through the hand-out, because growing a queue does not move the queue
  // object itself.
  RobotQueue* queue = FindRobotPool(type);
  Robot* robot = queue ? NextRobot(type, *queue) : nullptr;
  if (!robot) return;
  PlaceAndSetUp(*robot, level, position, rotation);
  Requeue(*queue, *robot);
}

Robot* RobotSpawner::SpawnRobot(RobotType type, platform::Vector3 position, bool enable) {
  RobotQueue* queue = FindRobotPool(type);
  Robot* robot = queue ? NextRobot(type, *queue) : nullptr;
  if (!robot) return nullptr;
  robot->transform().SetPositionAndRotation(position, platform::Quaternion::identity());
  // Taken even while it waits inactive for its owner to wake it.
  robot->idle = false;
  // With `enable` false the unit is queued and announced while still inactive, so listeners cannot
  // count on it being awake.
  if (enable) robot->gameObject().SetActive(true);
  Requeue(*queue, *robot);
  return robot;
}

RobotSpawner::RobotQueue* RobotSpawner::FindRobotPool(RobotType type) {
  const auto pool = robotDictionary.find(type);
  if (pool != robotDictionary.end()) return pool->second;
  platform::Log::Warning("RobotPool with type '{0}' doesn't exist.", UnitKinds::Name(type));
  return nullptr;
}

Robot* RobotSpawner::NextRobot(RobotType type, RobotQueue& queue) {
  Robot* robot = TakeFree(queue);
  return robot ? robot : MakeRobot(type);
}

void RobotSpawner::PlaceAndSetUp(Robot& robot, std::int32_t level, platform::Vector3 position,
                                 platform::Quaternion rotation) {
  // Placed before it wakes, so its enabling aims down the lane from here.
  robot.transform().SetPositionAndRotation(position, rotation);
  robot.gameObject().SetActive(true);
  robot.Init(level, true);
}

void RobotSpawner::Requeue(RobotQueue& queue, Robot& robot) {
  queue.push_back(&robot);
  if (IsPlayerSpawner()) PlayerHandOut(robot);
}

void RobotSpawner::PlayerHandOut(Robot& robot) {
  // Runs after the unit is back in its queue, placed and, in the set-up variants, initialised, so
  // listeners see a finished hand-out.
  OnRobotSpawned.Raise(&robot);
  recentPlayerActions.push_back({&robot, platform::Time::time()});
  // The eleventh hand-out pushes out the oldest, keeping the ten latest in time order.
  if (recentPlayerActions.size() > kMaxRecentPlayerActions) recentPlayerActions.pop_front();
}

void RobotSpawner::PutAwayAll() {
  // Walks the queues, not the maps, since one queue can stand under two keys and would be visited
  // twice.
  for (RobotQueue& queue : queues_) {
    for (Robot* robot : queue) {
      robot->idle = true;
      robot->gameObject().SetActive(false);
    }
  }
}

void RobotSpawner::ReserveZombies(ZombieType type, std::int32_t count) {
  const auto pool = zombieDictionary.find(type);
  if (pool == zombieDictionary.end()) return;
  RobotQueue& queue = *pool->second;
  // Counts busy units too: with 3 queued, a count of 5 makes 2 copies and a count of 2 makes none.
  while (static_cast<std::int32_t>(queue.size()) < count) {
    Robot* copy = MakeZombie(type);
    // The queue did not grow, so trying again would loop without end.
    if (!copy) return;
    queue.push_back(copy);
  }
}

platform::GameObject* RobotSpawner::SpawnSoldierMesh(RobotType type, platform::Vector3 position) {
  const auto mesh = soldierMeshes.find(type);
  if (mesh == soldierMeshes.end()) return nullptr;
  // One copy serves the kind, so a second call moves the model already on show and returns the
  // same object.
  mesh->second->transform().SetPosition(position);
  mesh->second->SetActive(true);
  return mesh->second;
}

void RobotSpawner::ReturnSoldierMesh(RobotType type) {
  const auto mesh = soldierMeshes.find(type);
  if (mesh != soldierMeshes.end()) mesh->second->SetActive(false);
}

}  // namespace game
