#pragma once

#include <vector>

#include "game/combat/RobotTypes.h"

namespace game {

class RobotStats;
class UnitCatalog;

// The unit kinds the waves are balanced against, by side. The lists point
// into the loaded unit catalogue, which must outlive the container.
class StatsContainer {
 public:
  using ZombieType = RobotKinds::ZombieType;

  // Both lists in the catalogue's enumeration order.
  static StatsContainer FromCatalog(const UnitCatalog& catalog);

  // A kind, picked uniformly with the shared Random, among the zombies whose
  // level-1 health is strictly below `value`; when none is that weak the
  // pick is between Basic and Fast, so a caller always gets something cheap.
  ZombieType GetRandomZombieWithHealthBelow(float value) const;

  std::vector<const RobotStats*> robotStatsList;
  std::vector<const RobotStats*> zombieStatsList;
};

}  // namespace game
