#pragma once

#include <string>
#include <utility>
#include <vector>

#include "game/combat/Robot.h"
#include "game/combat/RobotManager.h"
#include "game/combat/RobotStats.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/core/Vector3.h"
#include "support/WorldFixture.h"

namespace testing_support {

// A scene with the unit registry and bare unit templates (a Robot with its
// stats, nothing else) for four kinds: two zombies and two player robots.
class SpawnerFixture : public WorldFixture {
 protected:
  using Robot = game::Robot;
  using RobotStats = game::RobotStats;
  using RobotType = game::RobotKinds::RobotType;
  using ZombieType = game::RobotKinds::ZombieType;
  using Unit = std::pair<std::string, const RobotStats*>;

  SpawnerFixture() {
    registry = &Create("RobotManager").AddComponent<game::RobotManager>();
    RegisterUnit("Zombie_Basic", basic, true);
    RegisterUnit("Zombie_Fast", fast, true);
    RegisterUnit("Robot_Pistol", pistol, false);
    RegisterUnit("Robot_BurstRifle", rifle, false);
  }

  static RobotStats Stats(RobotType type, ZombieType zombieType, float maxHealth) {
    RobotStats stats;
    stats.type = type;
    stats.zombieType = zombieType;
    game::RobotLevelStats level;
    level.damage = 10;
    level.attackRange = 1.0f;
    level.maxHealth = maxHealth;
    level.movingSpeed = 1.0f;
    stats.levelStats = {level};
    stats.attackSpeed = 1.0f;
    return stats;
  }

  void RegisterUnit(const std::string& name, const RobotStats& stats, bool enemy) {
    scene().RegisterTemplate(name, [this, &stats, enemy](platform::GameObject& root) {
      const platform::Scene::BuildScope scope(scene());
      auto& robot = root.AddComponent<Robot>();
      robot.isEnemy = enemy;
      robot.robotStats = &stats;
    });
  }

  // A spawner of type T with its lists set before it wakes.
  template <typename T>
  T& MakeSpawner(const std::vector<Unit>& units, int poolSize = 1, std::string name = "spawner") {
    const platform::Scene::BuildScope scope(scene());
    T& spawner = Create(std::move(name)).AddComponent<T>();
    for (const auto& [templateName, stats] : units) {
      spawner.robotTemplates.push_back(templateName);
      spawner.robotStats.push_back(stats);
    }
    spawner.poolSize = poolSize;
    return spawner;
  }

  // Every Robot object under the spawner, active or not.
  static int CountUnits(const platform::Behaviour& spawner) {
    std::vector<Robot*> units;
    spawner.gameObject().GetComponentsInChildren(units, true);
    return static_cast<int>(units.size());
  }

  // Positions pass through the spawner's transform, so they come back rounded.
  static void ExpectAt(const Robot& robot, platform::Vector3 position) {
    EXPECT_LT(platform::Vector3::Distance(robot.transform().position(), position), 1e-4f);
  }

  RobotStats basic = Stats(RobotType::Zombie, ZombieType::Basic, 30.0f);
  RobotStats fast = Stats(RobotType::Zombie, ZombieType::Fast, 20.0f);
  RobotStats pistol = Stats(RobotType::Pistol, ZombieType::Basic, 100.0f);
  RobotStats rifle = Stats(RobotType::BurstRifle, ZombieType::Basic, 110.0f);
  game::RobotManager* registry = nullptr;
};

}  // namespace testing_support
