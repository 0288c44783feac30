#include "game/bases/BattleWaveHost.h"

#include "game/bases/Base.h"
#include "game/bases/BaseManager.h"
#include "game/combat/Robot.h"
#include "game/waves/EnemyRobotSpawner.h"

namespace game {

std::vector<float> BattleWaveHost::BaseDamagesPerSecond() const {
  std::vector<float> damages;
  const BaseManager* registry = baseManager ? baseManager : BaseManager::Instance;
  if (!registry) return damages;
  for (const Base* base : registry->bases) damages.push_back(base ? base->GetDmgs() : 0.0f);
  return damages;
}

std::optional<float> BattleWaveHost::SpawnZombieRobot(ZombieType type, std::int32_t level, platform::Vector3 position,
                                                      platform::Quaternion rotation) {
  EnemyRobotSpawner* spawner = EnemyRobotSpawner::instance;
  const Robot* zombie = spawner ? spawner->SpawnZombieRobot(type, level, position, rotation) : nullptr;
  if (!zombie) return std::nullopt;
  return zombie->maxHealth;
}

}  // namespace game
