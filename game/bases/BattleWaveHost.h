#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "game/waves/ProceduralWaveHost.h"

namespace game {

class BaseManager;

// The procedural test wave's view of the battle: the damage per second of
// each base of the registry, and zombies from the scene's zombie spawner.
class BattleWaveHost : public ProceduralWaveHost {
 public:
  // The live registry when unset.
  BaseManager* baseManager = nullptr;

  std::vector<float> BaseDamagesPerSecond() const override;
  std::optional<float> SpawnZombieRobot(ZombieType type, std::int32_t level, platform::Vector3 position,
                                        platform::Quaternion rotation) override;
};

}  // namespace game
