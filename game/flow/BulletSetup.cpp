/*
 * Creates the bullet manager and gives it one pool for each entry of kTypes. A pool is put
 * together from parallel arrays, two here and three in BulletTemplates, joined by index alone.
 */
#include "game/flow/BulletSetup.h"

#include <array>
#include <string>

#include "game/combat/BulletManager.h"
#include "game/combat/BulletTemplates.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace game {

namespace {

using BulletType = BulletManager::BulletType;

// In BulletType order. Player kinds fire often from several soldiers at
// once; pools grow when these run out.
constexpr std::array<BulletType, 4> kTypes = {BulletType::EnemyBullet, BulletType::PlayerBullet,
                                              BulletType::EnemyBullet2, BulletType::PlayerBullet2};
// Matched to kTypes by position: PlayerBullet starts with 30 and PlayerBullet2 with 20, the enemy
// kinds with 10 each.
constexpr std::array<std::int32_t, 4> kPoolSizes = {10, 30, 10, 20};

}  // namespace

BulletManager& BulletSetup::Build(platform::Scene& scene) {
  const platform::Scene::BuildScope scope(scene);
  auto& manager = scene.CreateObject("BulletManager").AddComponent<BulletManager>();
  // The BulletTemplates arrays must hold at least as many entries as kTypes, in the same order;
  // otherwise a kind would get another kind's bullet or particles.
  for (std::size_t i = 0; i < kTypes.size(); ++i) {
    BulletPool pool;
    pool.type = kTypes[i];
    pool.bulletTemplate = std::string(BulletTemplates::kBullets[i]);
    pool.size = kPoolSizes[i];
    pool.shootingParticle = std::string(BulletTemplates::kMuzzleParticles[i]);
    pool.hitParticle = std::string(BulletTemplates::kHitParticles[i]);
    manager.bullets.push_back(std::move(pool));
  }
  return manager;
}

}  // namespace game
