#pragma once

#include <string>

#include "game/waves/EnemyLevelWaves.h"
#include "game/waves/LevelLayout.h"

namespace game {

// One map level as its data file describes it.
struct MapLevel {
  std::string file;  // as loaded, for messages
  LevelLayout layout;
  EnemyLevelWaves waves;
};

}  // namespace game
