#pragma once

#include <cstdint>

#include "game/combat/RobotTypes.h"
#include "platform/core/Event.h"
#include "platform/core/InstanceSlot.h"

namespace game {

// The level of each robot kind, as a player robot reads it when it takes the
// field, and the news that a kind went up. RobotUpgradeManager is the
// Instance and raises the event (RobotUpgradeManager::OnRobotUpgrade names it).
class RobotLevels {
 public:
  using RobotType = RobotKinds::RobotType;

  static inline platform::InstanceSlot<RobotLevels> Instance;
  static inline platform::WorldEvent<RobotType, std::int32_t> OnRobotUpgrade;

  virtual std::int32_t GetRobotsLevel(RobotType type) const = 0;

 protected:
  RobotLevels() = default;
  RobotLevels(const RobotLevels&) = default;
  RobotLevels& operator=(const RobotLevels&) = default;
  ~RobotLevels() = default;
};

}  // namespace game
