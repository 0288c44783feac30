#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/presentation/MoneySpawner.h"
#include "game/presentation/ParticlePool.h"
#include "game/presentation/PoolingSystem.h"

namespace game {

// The pool lists of the game scene, read from the pools data file at
// start-up.
//
// File layout: {"coinPools": [...], "pools": [...], "particlePools": [...],
// "moneySpawnerPools": [...]}. Entries hold their record's fields by name
// ("template" for templateName); tags are written as names ("bloodImpact")
// or their numbers (0). A tag appears at most once per list.
class PoolCatalog {
 public:
  using TemplateCheck = std::function<bool(std::string_view)>;

  // Stops at the first problem and names file, entry and field in `error`:
  // `data/pools.json: particlePools "Puff": field "initialSize" must lie between 0 and 1000 (it is -1)`.
  // Every template must be known to `hasTemplate`.
  // Every number must lie in its range of docs/DATA.md.
  static std::optional<PoolCatalog> Load(const std::filesystem::path& file, const TemplateCheck& hasTemplate,
                                         std::string* error);

  std::vector<PoolingSystem::CoinPool> coinPools;
  std::vector<PoolingSystem::Pool> pools;
  std::vector<ParticlePool::ParticlePoolData> particlePools;
  std::vector<MoneySpawner::Pool> moneySpawnerPools;
};

}  // namespace game
