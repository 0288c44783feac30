#pragma once

#include <cstdint>
#include <vector>

#include "game/waves/WaveEntry.h"

namespace game {

// One level attempt: a main sequence of entries and, beside it, an optional
// side stream that drops whole entries into single lanes.
struct Wave {
  // Whole seconds after spawning begins before the side stream starts.
  std::int32_t simultaneousWaitTime = 0;
  // What the side stream may spend (each zombie spends its entry's WaitTime);
  // 0 or less lets the stream draw a budget from 90 to 119.
  std::int32_t spawnTime = 0;
  // Designer's figures for balancing; play never reads them, except
  // totalEarnings, the money a developer jump to this wave hands out.
  std::int32_t earnings = 0;
  std::int32_t totalEarnings = 0;
  float healthPercentageIncrease = 0.0f;
  std::int32_t totalHealth = 0;
  std::vector<WaveEntry> waveEntries;
  std::vector<WaveEntry> simultaneousWave;  // may be empty: main sequence only
};

}  // namespace game
