#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "game/combat/BaseWall.h"
#include "game/combat/Robot.h"
#include "game/combat/ScreenShake.h"
#include "game/flow/Battlefield.h"
#include "game/flow/GameScene.h"
#include "game/flow/MapManager.h"
#include "game/waves/EnemyRobotSpawner.h"
#include "game/waves/LevelCatalog.h"
#include "game/waves/WaveGenerator.h"
#include "game/waves/WaveManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/render/Camera.h"
#include "support/GameSceneFixture.h"

namespace {

using game::Robot;
using platform::Vector3;

// What one spot across the field saw: the nearest any zombie came to the
// wall, and how far from the wall's line the zombies stood when they struck.
struct SpotRecord {
  float nearestZ = 1e9f;
  float farthestAttackDistance = -1.0f;
  float nearestAttackDistance = 1e9f;
  int attackers = 0;
};

// Every map level's field as the game builds it, with a wave running and
// one more zombie of every kind sent down each lane and along both borders
// of the spawn field. The wall is made too strong to fall, so every zombie
// walks all the way and strikes.
class ZombiesAtTheWallTest : public testing_support::GameSceneFixture, public ::testing::WithParamInterface<int> {
 protected:
  static constexpr float kWallHealth = 1e9f;
  static constexpr float kMaxSeconds = 75.0f;
  // The stance is taken in the update; the crowd's step after it may still
  // nudge the standing zombie this far before the position is seen.
  static constexpr float kCrowdShove = 0.05f;

  // The spot of the spawn field nearest x: a lane, or a border.
  static std::size_t SpotOf(const std::vector<float>& spots, float x) {
    std::size_t best = 0;
    for (std::size_t i = 1; i < spots.size(); ++i) {
      if (std::fabs(spots[i] - x) < std::fabs(spots[best] - x)) best = i;
    }
    return best;
  }
};

TEST_P(ZombiesAtTheWallTest, EveryZombieStopsOnTheFieldSideInFrontOfItsOwnSectionOfTheWall) {
  // The stored progress is loaded first; its load rebuilds the field.
  Seconds(game::GameScene::kSettleSeconds);
  const int level = GetParam();
  game::WaveManager& waves = *game::WaveManager::Instance;
  waves.currentLevelIndex = level;
  waves.currentWaveIndex = 0;
  game::MapManager::Instance->SpawnLevel();
  const game::LevelLayout& layout = data.levels().levels()[static_cast<std::size_t>(level)].layout;

  std::vector<Robot*> zombies;
  platform::EventToken spawned =
      game::EnemyRobotSpawner::OnZombieSpawned.Subscribe([&zombies](Robot* zombie) { zombies.push_back(zombie); });
  waves.StartWave();
  game::BaseWall& wall = *game::BaseWall::Instance;
  wall.maxHealth = kWallHealth;
  wall.SetHealth(kWallHealth);

  const game::WaveGenerator& field = *game::Battlefield::Instance->waveGenerator;
  std::vector<float> spots = field.laneXPositions;
  spots.push_back(field.LeftX());
  spots.push_back(field.RightX());
  std::sort(spots.begin(), spots.end());
  spots.erase(std::unique(spots.begin(), spots.end()), spots.end());
  const float spawnZ = field.rightBorder->position().z;
  for (const float x : spots) {
    for (const game::RobotStats& kind : data.units().zombies()) {
      game::EnemyRobotSpawner::instance->SpawnZombieRobot(kind.zombieType, 1, {x, field.SpawnYposition, spawnZ});
      Frames(1);
    }
  }

  const float wallZ = layout.wallPosition.z;
  const float face = wallZ + layout.wallSize.z * 0.5f;
  const float halfWidth = layout.wallSize.x * 0.5f;
  std::map<Robot*, std::size_t> spotOf;
  std::map<Robot*, bool> inStance;
  std::map<Robot*, bool> struck;
  std::vector<SpotRecord> records(spots.size());
  for (int frame = 0; frame < static_cast<int>(kMaxSeconds * 60.0f) && !gm().gameOver; ++frame) {
    Frames(1);
    for (Robot* zombie : zombies) {
      if (!spotOf.contains(zombie)) spotOf[zombie] = SpotOf(spots, zombie->transform().position().x);
      if (!zombie->gameObject().activeInHierarchy() || zombie->isDeath) continue;
      const Vector3 at = zombie->transform().position();
      SpotRecord& record = records[spotOf[zombie]];
      record.nearestZ = std::min(record.nearestZ, at.z);
      ASSERT_GE(at.z, face) << "level " << level << ": a zombie got past the wall's face at x " << at.x;
      const bool taking = zombie->isAttacking && !inStance[zombie];
      inStance[zombie] = zombie->isAttacking;
      if (!taking) continue;
      // Where it stops to strike: in reach of the wall, with the wall in
      // front of it (its body still overlapping the wall's width).
      EXPECT_LT(zombie->CheckDistance(wall.FrontAt(at.x)), zombie->attackRange + kCrowdShove)
          << "level " << level << " x " << at.x;
      EXPECT_LE(std::fabs(at.x - layout.wallPosition.x), halfWidth + zombie->agent->radius())
          << "level " << level << ": off the wall's end at x " << at.x;
      if (!struck[zombie]) ++record.attackers;
      struck[zombie] = true;
      record.farthestAttackDistance = std::max(record.farthestAttackDistance, at.z - face);
      record.nearestAttackDistance = std::min(record.nearestAttackDistance, at.z - face);
    }
    if (struck.size() == zombies.size() && !waves.spawning) break;
  }
  game::EnemyRobotSpawner::OnZombieSpawned.Unsubscribe(spawned);

  EXPECT_FALSE(gm().gameOver) << "the wall held";
  // Those queued behind the first rows never get through while the wall
  // stands; every spot still has its strikers.
  std::printf("level %d: %zu zombies, %zu struck; distance from the wall's face where they stopped to strike\n", level,
              zombies.size(), struck.size());
  for (std::size_t i = 0; i < spots.size(); ++i) {
    const SpotRecord& record = records[i];
    std::printf("  x %5.2f: %2d strikers, from %.2f to %.2f; nearest any came: %.2f\n", spots[i], record.attackers,
                record.nearestAttackDistance, record.farthestAttackDistance, record.nearestZ - face);
    EXPECT_GT(record.attackers, 0) << "level " << level << " x " << spots[i];
  }
}

INSTANTIATE_TEST_SUITE_P(EveryMapLevel, ZombiesAtTheWallTest, ::testing::Range(0, 5));

using BattlefieldTest = testing_support::GameSceneFixture;

TEST_F(BattlefieldTest, AZombieSentBehindTheWallStopsInFrontOfItWhileASoldierWalksRound) {
  const game::Battlefield& field = *game::Battlefield::Instance;
  const game::LevelLayout& layout = data.levels().levels().front().layout;
  const float face = layout.wallPosition.z + layout.wallSize.z * 0.5f;
  const Vector3 base = field.baseSpots.front()->transform().position();
  const Vector3 behind{base.x, 0.0f, base.z + layout.baseSize.z};

  // The start-up preparation and load put away every zombie out and
  // rebuild the field; let them pass first.
  Seconds(game::GameScene::kSettleSeconds);
  std::vector<Robot*> zombies;
  platform::EventToken spawned =
      game::EnemyRobotSpawner::OnZombieSpawned.Subscribe([&zombies](Robot* zombie) { zombies.push_back(zombie); });
  game::WaveManager::Instance->StartWave();
  game::EnemyRobotSpawner::instance->SpawnZombieRobot(game::RobotKinds::ZombieType::Fast, 1, {base.x, 0.6f, 8.0f});
  game::EnemyRobotSpawner::OnZombieSpawned.Unsubscribe(spawned);
  ASSERT_EQ(zombies.size(), 1u);
  Robot& zombie = *zombies.front();
  // Left to its agent alone: no lane walk of its own to put it right.
  zombie.idle = true;
  zombie.agent->SetDestination(behind);

  platform::GameObject& walker = Create("walker");
  walker.transform().SetPosition({base.x, 0.0f, 8.0f});
  auto& soldierAgent = walker.AddComponent<platform::NavMeshAgent>();
  soldierAgent.SetSpeed(zombie.agent->speed());
  ASSERT_TRUE(soldierAgent.SetDestination(behind));

  float nearest = 1e9f;
  for (int frame = 0; frame < 30 * 60; ++frame) {
    Frames(1);
    nearest = std::min(nearest, zombie.transform().position().z);
  }
  EXPECT_GE(nearest, face);
  EXPECT_LT(zombie.transform().position().z, face + 2.0f) << "it walked up to the wall";
  EXPECT_LT(walker.transform().position().z, layout.wallPosition.z - layout.wallSize.z * 0.5f)
      << "the same walk is open to a soldier";
}

TEST_F(BattlefieldTest, AZombieStrikingTheWallShakesTheMainCameraWhichComesBackToRest) {
  Seconds(game::GameScene::kSettleSeconds);
  platform::Camera* camera = platform::Camera::main();
  ASSERT_NE(game::ScreenShake::Instance, nullptr);
  ASSERT_EQ(&game::ScreenShake::Instance->gameObject(), &camera->gameObject()) << "the shake sits on the main camera";
  const Vector3 rest = camera->transform().localPosition();
  const float x = game::Battlefield::Instance->baseSpots.front()->transform().position().x;
  game::WaveManager::Instance->StartWave();
  game::EnemyRobotSpawner::instance->SpawnZombieRobot(game::RobotKinds::ZombieType::Basic, 1, {x, 0.6f, 8.0f});
  const game::BaseWall& wall = *game::BaseWall::Instance;
  bool shook = false;
  for (int frame = 0; frame < 20 * 60 && !shook; ++frame) {
    Frames(1);
    shook = wall.currentHealth < wall.maxHealth && camera->transform().localPosition() != rest;
  }
  EXPECT_TRUE(shook);
  gm().PlayAgain();
  Seconds(1.0f);
  EXPECT_EQ(camera->transform().localPosition(), rest);
}

TEST_F(BattlefieldTest, AZombieOutWhenTheFieldIsRebuiltTakesTheNewWall) {
  Seconds(game::GameScene::kSettleSeconds);
  const float x = game::Battlefield::Instance->baseSpots.front()->transform().position().x;
  Robot* zombie = nullptr;
  const platform::Subscription spawned =
      game::EnemyRobotSpawner::OnZombieSpawned.Listen([&zombie](Robot* made) { zombie = made; });
  game::WaveManager::Instance->StartWave();
  game::EnemyRobotSpawner::instance->SpawnZombieRobot(game::RobotKinds::ZombieType::Fast, 1, {x, 0.6f, 8.0f});
  ASSERT_NE(zombie, nullptr);
  Frames(30);

  game::MapManager::Instance->SpawnLevel();
  const game::BaseWall* rebuilt = game::BaseWall::Instance;
  Frames(120);  // the old wall is freed at the end of the rebuild's frame
  EXPECT_EQ(zombie->currentTarget, rebuilt);
}

}  // namespace
