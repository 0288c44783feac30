/*
 * Gathers pointers to the catalogue's units into two lists and draws a random zombie kind from
 * those under a health limit.
 */
#include "game/waves/StatsContainer.h"

#include "game/combat/RobotStats.h"
#include "game/combat/UnitCatalog.h"
#include "platform/core/Random.h"

namespace game {

StatsContainer StatsContainer::FromCatalog(const UnitCatalog& catalog) {
  StatsContainer container;
  for (const RobotStats& stats : catalog.robots()) container.robotStatsList.push_back(&stats);
  for (const RobotStats& stats : catalog.zombies()) container.zombieStatsList.push_back(&stats);
  return container;
}

StatsContainer::ZombieType StatsContainer::GetRandomZombieWithHealthBelow(float value) const {
  std::vector<ZombieType> candidates;
  for (const RobotStats* stats : zombieStatsList) {
    if (stats->GetLevelStats(1).maxHealth < value) candidates.push_back(stats->zombieType);
  }
  if (candidates.empty()) candidates = {ZombieType::Basic, ZombieType::Fast};
  // The index relies on the integer Range leaving out its upper end; the fallback above guarantees
  // at least two candidates when none qualified.
  return candidates[static_cast<std::size_t>(platform::Random::Range(0, static_cast<int>(candidates.size())))];
}

}  // namespace game
