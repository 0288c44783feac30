/*
 * Keeps the two lists of fighting units and ties them to the strip index and the wave loop.
 * AddRobot lists a unit by its side and files zombies with SegmentManager; RemoveRobot undoes both
 * and may report the wave as cleared. A dying unit comes through RemoveRobotAtFrameEnd, whose
 * routine waits for the end of the frame and then calls RemoveRobot. Forget is the direct way out
 * for an object being destroyed.
 */
#include "game/combat/RobotManager.h"

#include <algorithm>

#include "game/combat/Robot.h"
#include "game/combat/SegmentManager.h"
#include "game/core/WaveLoop.h"
#include "game/core/LevelState.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"

namespace game {

namespace {

// The result says whether the robot was listed; RemoveRobot picks its branch for zombies by it.
bool Erase(std::vector<Robot*>& list, const Robot& robot) {
  const auto entry = std::find(list.begin(), list.end(), &robot);
  if (entry == list.end()) return false;
  list.erase(entry);
  return true;
}

bool Contains(const std::vector<Robot*>& list, const Robot& robot) {
  return std::find(list.begin(), list.end(), &robot) != list.end();
}

}  // namespace

void RobotManager::Awake() {
  playerRobots.clear();
  enemyRobots.clear();
  if (!Instance) Instance = this;
}

void RobotManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void RobotManager::AddRobot(Robot& robot) {
  if (robot.isEnemy) {
    // Returning here also keeps a second entry out of the strip index, which does not check for
    // duplicates itself.
    if (Contains(enemyRobots, robot)) return;
    enemyRobots.push_back(&robot);
    if (SegmentManager::Instance) SegmentManager::Instance->AddZombie(robot);
    return;
  }
  if (!Contains(playerRobots, robot)) playerRobots.push_back(&robot);
}

void RobotManager::RemoveRobot(Robot& robot, bool checkLast) {
  if (!robot.isEnemy) {
    Erase(playerRobots, robot);
    return;
  }
  // The zombie leaves the list before IsLastRobot looks, so it is not counted among those left.
  if (Erase(enemyRobots, robot)) {
    if (SegmentManager::Instance) SegmentManager::Instance->RemoveZombie(robot);
    if (checkLast && IsLastRobot() && WaveLoop::Instance) WaveLoop::Instance->WaveCleared();
    return;
  }
  if (LevelState::Current && LevelState::Current->gameOver) robot.gameObject().SetActive(false);
}

void RobotManager::RemoveAllRobots() {
  // By index: the deaths defer their own list changes to the frame's end,
  // but an index stays valid whatever a handler does to the list meanwhile.
  for (std::size_t i = 0; i < enemyRobots.size(); ++i) enemyRobots[i]->Die(true);
  // Removals deferred by the deaths find their zombies unlisted after this, so they cannot report
  // the wave as cleared.
  enemyRobots.clear();
  playerRobots.clear();
}

namespace {

template <typename Visit>
void ForEachZombieInField(platform::Scene& scene, Visit&& visit) {
  scene.ForEachBehaviour([&visit](platform::Behaviour& behaviour) {
    // The scene hands over behaviours of every type; the cast lets only robots through.
    auto* zombie = dynamic_cast<Robot*>(&behaviour);
    if (zombie && zombie->isEnemy && zombie->gameObject().activeInHierarchy()) visit(*zombie);
  });
}

}  // namespace

void RobotManager::ClearField() {
  RemoveAllRobots();
  ForEachZombieInField(gameObject().scene(), [](Robot& zombie) { zombie.gameObject().SetActive(false); });
}

int RobotManager::ZombiesInField(platform::Scene& scene) {
  int count = 0;
  ForEachZombieInField(scene, [&count](Robot&) { ++count; });
  return count;
}

BaseUnit* RobotManager::GetClosestZombie(const Robot& robot, TargetType /*type*/) const {
  if (!SegmentManager::Instance) return nullptr;
  return SegmentManager::Instance->FindClosestZombie(robot.transform().position(), robot.attackRange);
}

// An empty list passes the loop, so the answer then rests on the wave loop alone; without a wave
// loop it is false.
bool RobotManager::IsLastRobot() const {
  for (const Robot* zombie : enemyRobots) {
    if (!zombie->isDeath) return false;
  }
  return WaveLoop::Instance && WaveLoop::Instance->LastWaveElementSpawned();
}

void RobotManager::RemoveRobotAtFrameEnd(Robot& robot) {
  // The handle is taken while the object still exists, so the routine can later tell whether it
  // was destroyed.
  StartRoutine(RemoveAtFrameEnd(robot.gameObject().handle(), &robot));
}

void RobotManager::Forget(Robot& robot) {
  Erase(playerRobots, robot);
  Erase(enemyRobots, robot);
  // Harmless for a player robot: RemoveZombie returns when it does not find the unit.
  if (SegmentManager::Instance) SegmentManager::Instance->RemoveZombie(robot);
}

platform::Routine RobotManager::RemoveAtFrameEnd(platform::ObjectHandle object, Robot* robot) {
  co_await platform::EndOfFrame{};
  // Destroyed meanwhile: Forget has already taken it out, and the pointer
  // must not be touched.
  if (!gameObject().scene().Resolve(object)) co_return;
  RemoveRobot(*robot, true);
}

}  // namespace game
