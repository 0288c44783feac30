#pragma once

#include <vector>

#include "game/waves/Wave.h"

namespace game {

class StatsContainer;

// The waves of one map level in play order: wave index n plays Entries[n].
struct EnemyLevelWaves {
  // The catalogue the level was balanced against; not read while playing.
  const StatsContainer* statsContainer = nullptr;
  std::vector<Wave> Entries;
  float meanHealthIncrease = 0.0f;  // designer's figure, not read while playing
};

}  // namespace game
