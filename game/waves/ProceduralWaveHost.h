#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "game/combat/RobotTypes.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"

namespace game {

// What the procedural test wave asks of the bases and of the zombie spawner,
// so the spawn field does not depend on either. Whoever builds the scene
// hands the wave generator an implementation.
class ProceduralWaveHost {
 public:
  using ZombieType = RobotKinds::ZombieType;

  ProceduralWaveHost() = default;
  ProceduralWaveHost(const ProceduralWaveHost&) = delete;
  ProceduralWaveHost& operator=(const ProceduralWaveHost&) = delete;
  virtual ~ProceduralWaveHost() = default;

  // One figure per base of the base registry, in its order: the damage per
  // second of the base's soldier, 0 for a base without one.
  virtual std::vector<float> BaseDamagesPerSecond() const = 0;

  // Hands out a zombie through the zombie spawner and answers its maximum
  // health, or nullopt when the spawner has no zombie of that kind.
  virtual std::optional<float> SpawnZombieRobot(ZombieType type, std::int32_t level, platform::Vector3 position,
                                                platform::Quaternion rotation) = 0;
};

}  // namespace game
