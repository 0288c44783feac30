/*
 * Creates three named objects and gives each one behaviour with its list copied from the catalog.
 */
#include "game/presentation/PoolSetup.h"

#include "game/presentation/MoneySpawner.h"
#include "game/presentation/ParticlePool.h"
#include "game/presentation/PoolCatalog.h"
#include "game/presentation/PoolingSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace game {

void PoolSetup::Build(platform::Scene& scene, const PoolCatalog& catalog) {
  // Must stay open until the last list is assigned: PoolingSystem fills its pools in Awake, which
  // would find empty lists if it ran on AddComponent.
  const platform::Scene::BuildScope scope(scene);
  auto& pooling = scene.CreateObject("PoolingSystem").AddComponent<PoolingSystem>();
  pooling.coinPools = catalog.coinPools;
  pooling.pools = catalog.pools;
  scene.CreateObject("ParticlePool").AddComponent<ParticlePool>().poolDataList = catalog.particlePools;
  scene.CreateObject("MoneySpawner").AddComponent<MoneySpawner>().pools = catalog.moneySpawnerPools;
}

}  // namespace game
