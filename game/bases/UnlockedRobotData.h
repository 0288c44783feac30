#pragma once

#include "game/combat/RobotTypes.h"

namespace game {

struct BaseID;

// One per-base unlock flag, as the progress snapshot stores it.
struct UnlockedRobotData {
  const BaseID* baseId = nullptr;
  RobotKinds::RobotType robotType = RobotKinds::RobotType::None;
  bool isUnlocked = false;
};

}  // namespace game
