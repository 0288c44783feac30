#pragma once

#include <cstdint>

namespace game {

// What a unit asks the registry for. `class RobotManager : public
// platform::Behaviour, public RobotManagerKinds` inherits it, so callers write
// `RobotManager::TargetType`. The zombie query answers the same closest zombie
// for all three; the values stay for the callers that pass them.
struct RobotManagerKinds {
  enum class TargetType : std::int32_t {
    Robot = 0,
    AnyTarget = 1,
    StrongestRobot = 2,
  };
};

}  // namespace game
