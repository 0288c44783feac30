#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "game/combat/Robot.h"
#include "game/combat/RobotTypes.h"
#include "game/waves/PlayerAction.h"
#include "platform/core/Behaviour.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Quaternion.h"
#include "platform/core/RingQueue.h"
#include "platform/core/Vector3.h"

namespace platform {
class GameObject;
}  // namespace platform

namespace game {

class EnemyRobotSpawner;
class RobotStats;

// Puts units into the scene from per-type queues of pre-made copies, and
// makes a new copy whenever the oldest one of a type is still busy. As
// itself it is the player spawner (Instance, the first one wins); the zombie
// side is EnemyRobotSpawner.
//
// A queue serves one RobotType and one ZombieType at once: the first
// template bringing a new type registers its queue under both of its types,
// the first registration of a key winning. Player robots carry a ZombieType
// too (Basic unless authored), and every zombie is RobotType Zombie, so the
// pistol queue answers for Basic on the player spawner and the Basic queue
// for Zombie on the zombie spawner.
class RobotSpawner : public platform::Behaviour, public RobotKinds {
 public:
  using RobotQueue = platform::RingQueue<Robot*>;
  using RobotDelegate = Robot::RobotDelegate;

  // The recent-actions record keeps this many hand-outs.
  static constexpr std::size_t kMaxRecentPlayerActions = 10;

  static inline platform::InstanceSlot<RobotSpawner> Instance;
  // Every unit a player spawner hands out.
  static inline platform::WorldLived<RobotDelegate> OnRobotSpawned;

  // Object templates of the units this spawner makes, and the stats of each:
  // entry i of robotStats describes template i.
  std::vector<std::string> robotTemplates;
  std::vector<const RobotStats*> robotStats;
  // Copies made per type at creation. 0 leaves the queues empty (the zombie
  // spawner sizes its own per level); an empty pool still hands out units,
  // each one made on request.
  std::int32_t poolSize = 1;
  // Each unit of a type once, oldest hand-out first. A request takes the
  // first free unit (inactive, and either idle or dead: a zombie that shrank
  // away after a kill) and makes a new one only when none is free, so a
  // pool grows to the most units of its type ever busy at once and no more.
  std::map<RobotType, RobotQueue*> robotDictionary;
  std::map<ZombieType, RobotQueue*> zombieDictionary;
  // One inactive display copy of each soldier kind's model, for the preview.
  std::map<RobotType, platform::GameObject*> soldierMeshes;
  platform::RingQueue<PlayerAction> recentPlayerActions;
  // Set on the player spawner by whoever builds the scene.
  EnemyRobotSpawner* enemyRobotSpawner = nullptr;

  RobotSpawner() = default;
  RobotSpawner(const RobotSpawner&) = delete;
  RobotSpawner& operator=(const RobotSpawner&) = delete;

  virtual bool IsPlayerSpawner() const { return true; }
  // Builds the pools. A second player spawner stays without pools.
  void Awake() override;
  void OnDestroy() override;

  // Placed, turned, activated and set up at `level`; nullptr (with a
  // warning) for a type without a pool.
  virtual Robot* SpawnZombieRobot(ZombieType type, std::int32_t level, platform::Vector3 position,
                                  platform::Quaternion rotation);
  virtual void SpawnRobot(RobotType type, std::int32_t level, platform::Vector3 position,
                          platform::Quaternion rotation);
  // Placed with no rotation and activated only when `enable`, but not set
  // up: the caller sets up or restores the unit. nullptr (with a warning) for
  // a type without a pool.
  Robot* SpawnRobot(RobotType type, platform::Vector3 position, bool enable);

  // The display copy of the kind's model, moved and shown; nullptr when the
  // kind has none.
  platform::GameObject* SpawnSoldierMesh(RobotType type, platform::Vector3 position);
  void ReturnSoldierMesh(RobotType type);

  // Deactivates every unit still out and marks it idle, so it is free for
  // the next request.
  void PutAwayAll();
  // Makes inactive copies of the kind until its queue holds `count` units;
  // never takes any away, and a kind without a template gets none.
  void ReserveZombies(ZombieType type, std::int32_t count);

 private:
  void BuildPool(std::size_t templateIndex);
  // An inactive copy of the template under the spawner; nullptr for an
  // unknown template or one without a Robot.
  Robot* MakeCopy(std::size_t templateIndex);
  static bool IsFree(const Robot& robot);
  // The free unit nearest the head, taken out of the queue; nullptr when
  // every unit is busy.
  static Robot* TakeFree(RobotQueue& queue);
  // A new copy, not yet queued (the hand-out queues it); nullptr when no
  // template makes the type.
  Robot* MakeZombie(ZombieType type);
  Robot* MakeRobot(RobotType type);
  // The type's queue; nullptr, with the warning, when there is none.
  RobotQueue* FindRobotPool(RobotType type);
  Robot* NextRobot(RobotType type, RobotQueue& queue);
  void PlaceAndSetUp(Robot& robot, std::int32_t level, platform::Vector3 position, platform::Quaternion rotation);
  // The end of every hand-out: back of the queue, then the player's record.
  void Requeue(RobotQueue& queue, Robot& robot);
  void PlayerHandOut(Robot& robot);

  // The queues the two maps point into; a deque so they never move.
  std::deque<RobotQueue> queues_;
};

}  // namespace game
