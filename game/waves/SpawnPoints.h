#pragma once

#include "game/combat/RobotTypes.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Vector3.h"

namespace game {

// A marked spot in the scene that asks the player spawner for one unit of
// its kind, active, where it stands.
class SpawnPoints : public platform::Behaviour {
 public:
  RobotKinds::RobotType type = RobotKinds::RobotType::Pistol;

  platform::Vector3 Position() const;
  // Nothing without a player spawner.
  void SpawnRobot() const;
};

}  // namespace game
