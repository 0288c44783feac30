/*
 * Checks the bases in the full game scene: one base for each catalog price, with its index as its
 * id, standing on the battlefield spot of that index or inactive if there is none. Starting the
 * first wave must then unlock base 0 with a pistol that loads a shot.
 */
#include <string>

#include "game/bases/Base.h"
#include "game/bases/BaseManager.h"
#include "game/combat/Robot.h"
#include "game/combat/RobotStats.h"
#include "game/combat/Soldier.h"
#include "game/flow/Battlefield.h"
#include "game/waves/WaveManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "support/GameSceneFixture.h"

namespace {

using game::BaseManager;
using RobotType = game::RobotKinds::RobotType;

using BaseSceneTest = testing_support::GameSceneFixture;

TEST_F(BaseSceneTest, TheBasesStandOnTheFirstLevelsSpotsAndTheFirstWaveGetsAPistolOnBaseZero) {
  ASSERT_NE(BaseManager::Instance, nullptr);
  const BaseManager& registry = *BaseManager::Instance;
  const game::Battlefield& field = *game::Battlefield::Instance;
  ASSERT_EQ(registry.bases.size(), data.bases().basePrices.size());
  for (std::size_t i = 0; i < registry.bases.size(); ++i) {
    SCOPED_TRACE(i);
    const game::Base& base = *registry.bases[i];
    EXPECT_EQ(base.baseId.value, static_cast<int>(i));
    if (i < field.baseSpots.size()) {
      EXPECT_TRUE(base.gameObject().activeInHierarchy());
      EXPECT_EQ(base.transform().position(), field.baseSpots[i]->transform().position());
    } else {
      EXPECT_FALSE(base.gameObject().activeInHierarchy());
    }
  }

  game::WaveManager::Instance->StartWave();
  const game::Base& first = *registry.bases[0];
  EXPECT_FALSE(gm().gameOver);
  EXPECT_TRUE(first.unlocked);
  ASSERT_NE(first.currentSoldier, nullptr);
  EXPECT_EQ(first.currentSoldier->robot->robotStats->type, RobotType::Pistol);
  // One reload period plus 0.2 s of slack. If the shot given by unlocking had survived the start
  // of the level, the count would be 2 here.
  Seconds(first.reloadTime + 0.2f);
  EXPECT_EQ(first.currentAmount, 1) << "the level's start clears the count, then one shot loads";
}

}  // namespace
