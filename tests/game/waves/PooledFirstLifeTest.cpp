#include <cstddef>
#include <vector>

#include "game/combat/Robot.h"
#include "game/waves/EnemyRobotSpawner.h"
#include "platform/core/GameObject.h"
#include "support/GameSceneFixture.h"

namespace {

using ZombieType = game::RobotKinds::ZombieType;

class PooledFirstLifeTest : public testing_support::GameSceneFixture {};

// The flash's material list used to be gathered on a zombie's first hand-out,
// inside a frame of play; the pool now gathers it when it makes the zombie,
// and the hand-out must neither miss it nor gather it twice.
TEST_F(PooledFirstLifeTest, AZombieComesOutOfItsPoolWithItsLookAlreadyGathered) {
  game::EnemyRobotSpawner& spawner = *game::EnemyRobotSpawner::instance;
  for (const ZombieType type : {ZombieType::Basic, ZombieType::Fast}) {
    SCOPED_TRACE(static_cast<int>(type));
    const game::RobotSpawner::RobotQueue& queue = *spawner.zombieDictionary.at(type);
    ASSERT_FALSE(queue.empty());
    game::Robot& pooled = *queue.front();
    ASSERT_FALSE(pooled.gameObject().activeSelf());
    const std::vector<platform::Material*> gathered = pooled.materials;
    EXPECT_FALSE(gathered.empty());
    EXPECT_FALSE(pooled.skinnedMeshRenderers.empty() && pooled.meshRenderers.empty());

    spawner.SpawnZombieRobot(type, 1, {0.0f, 0.0f, 30.0f});
    ASSERT_TRUE(pooled.gameObject().activeSelf());
    EXPECT_EQ(pooled.materials, gathered);
  }
}

}  // namespace
