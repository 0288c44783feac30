/*
 * Checks the bullets that the built game scene keeps ready in its pools. One test spawns a bullet
 * of each kind through the manager and inspects what a player would see; the other reads pooled
 * bullets without spawning them and checks how they fly.
 */
#include "game/flow/BulletSetup.h"

#include <set>
#include <tuple>

#include "game/combat/Bullet.h"
#include "game/combat/BulletManager.h"
#include "game/combat/BulletTemplates.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "support/GameSceneFixture.h"

namespace {

using game::Bullet;
using game::BulletManager;
using BulletType = BulletManager::BulletType;

using BulletSetupTest = testing_support::GameSceneFixture;

TEST_F(BulletSetupTest, TheGameSceneHandsOutAVisibleBulletOfEveryKind) {
  ASSERT_NE(BulletManager::Instance, nullptr);
  // A set drops duplicates, so two kinds sharing a colour would leave three entries and fail the
  // count of four.
  std::set<std::tuple<float, float, float>> colours;
  for (const BulletType type : {BulletType::EnemyBullet, BulletType::PlayerBullet, BulletType::EnemyBullet2,
                                BulletType::PlayerBullet2}) {
    SCOPED_TRACE(static_cast<int>(type));
    ASSERT_FALSE(BulletManager::Instance->bulletDictionary.at(type)->particlePool.empty());
    Bullet* bullet = BulletManager::Instance->SpawnFromPool(type, {0.0f, 1.0f, 0.0f});
    ASSERT_NE(bullet, nullptr);
    EXPECT_EQ(bullet->bulletType, type);
    EXPECT_NE(bullet->trail, nullptr);
    const auto* filter = bullet->gameObject().GetComponent<platform::MeshFilter>();
    ASSERT_TRUE(filter && filter->sharedMesh);
    const auto* renderer = bullet->gameObject().GetComponent<platform::MeshRenderer>();
    ASSERT_TRUE(renderer && !renderer->materials.empty());
    const platform::Color colour = renderer->materials[0].GetColor("_Color");
    colours.insert({colour.r, colour.g, colour.b});
  }
  EXPECT_EQ(colours.size(), 4u) << "each kind has its own colour";
}

TEST_F(BulletSetupTest, PlayerShotsFlyStraightAndEnemyShotsArc) {
  for (std::size_t i = 0; i < game::BulletTemplates::kBullets.size(); ++i) {
    const BulletType type = static_cast<BulletType>(i);
    // The index is cast straight to a bullet type, so the template table must follow the enum's
    // order, starting at 0.
    const Bullet& bullet = *BulletManager::Instance->bulletDictionary.at(type)->pool.front();
    const bool player = type == BulletType::PlayerBullet || type == BulletType::PlayerBullet2;
    // Comparing two booleans tests both directions: a player shot must be straight, and an enemy
    // shot must not be.
    EXPECT_EQ(bullet.shootType == Bullet::ShootType::Straight, player) << static_cast<int>(i);
    EXPECT_GT(bullet.speed, 0.0f);
  }
}

}  // namespace
