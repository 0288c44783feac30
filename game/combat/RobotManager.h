#pragma once

#include <vector>

#include "game/combat/RobotManagerTypes.h"
#include "platform/core/Behaviour.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/ObjectHandle.h"
#include "platform/core/Routine.h"

namespace platform {
class Scene;
}  // namespace platform

namespace game {

class BaseUnit;
class Robot;

// The registry of the units in the fight: player robots that were placed and
// zombies that were set up. It takes the dead out (a frame after they die)
// and tells the wave loop when the last zombie of a fully spawned wave is
// gone. Only zombies are filed in the lane-strip index as well.
class RobotManager : public platform::Behaviour, public RobotManagerKinds {
 public:
  // The first one wins; a later copy leaves it alone.
  static inline platform::InstanceSlot<RobotManager> Instance;

  // In order of registration; a robot is in at most one list, once.
  std::vector<Robot*> playerRobots;
  // Its size is what the ambient zombie sound listens to.
  std::vector<Robot*> enemyRobots;

  void Awake() override;
  void OnDestroy() override;

  // Registering twice changes nothing.
  void AddRobot(Robot& robot);
  // A listed zombie leaves the index too, and with `checkLast` its removal
  // may clear the wave. An unlisted zombie is only deactivated, and only
  // once the game is over.
  void RemoveRobot(Robot& robot, bool checkLast);
  // Kills every listed zombie at once (no rewards) and empties both lists.
  void RemoveAllRobots();
  // RemoveAllRobots, and every zombie still in the scene's field goes too,
  // the dying ones that already left the lists included: for a wave that is
  // left, which gets no result delay in which they could finish falling.
  void ClearField();
  // Zombies standing in the scene's field, walking or falling, listed or not.
  static int ZombiesInField(platform::Scene& scene);
  // Nearest zombie in z in the strips within the robot's attackRange of its
  // x; the three target types all get the same answer.
  BaseUnit* GetClosestZombie(const Robot& robot, TargetType type) const;
  // No listed zombie is alive and the wave loop has spawned its last.
  bool IsLastRobot() const;

  // The removal of a robot that died this frame, at the end of the frame
  // with the last-zombie check. Runs here, not on the robot, so it completes
  // even when the robot's object is deactivated first.
  void RemoveRobotAtFrameEnd(Robot& robot);
  // Drops a robot whose object is being destroyed from both lists and the
  // index, with no other effect, so nothing keeps a pointer to it.
  void Forget(Robot& robot);

 private:
  platform::Routine RemoveAtFrameEnd(platform::ObjectHandle object, Robot* robot);
};

}  // namespace game
