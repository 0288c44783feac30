/*
 * Passes its own position and kind to the player spawner, which activates the unit without calling
 * Init.
 */
#include "game/waves/SpawnPoints.h"

#include "game/waves/RobotSpawner.h"
#include "platform/core/Transform.h"

namespace game {

platform::Vector3 SpawnPoints::Position() const { return transform().position(); }

void SpawnPoints::SpawnRobot() const {
  if (RobotSpawner::Instance) RobotSpawner::Instance->SpawnRobot(type, Position(), true);
}

}  // namespace game
