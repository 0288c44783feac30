/*
 * Works out how many zombies of each kind to make up front for a level, by adding up what its
 * waves would spawn. ForWave counts one wave in full, and ForLevel keeps the largest count per
 * kind, capped.
 */
#include "game/waves/ZombiePoolPlan.h"

#include <algorithm>

#include "game/waves/EnemyLevelWaves.h"
#include "game/waves/Wave.h"
#include "game/waves/WaveManager.h"

namespace game {

ZombiePoolPlan::Counts ZombiePoolPlan::ForLevel(const EnemyLevelWaves& level) {
  Counts most;
  for (const Wave& wave : level.Entries) {
    for (const auto& [kind, count] : ForWave(wave)) {
      // Waves with 30 and 80 of a kind give 64, the cap.
      most[kind] = std::min(std::max(most[kind], count), kMostMadeUpFront);
    }
  }
  return most;
}

ZombiePoolPlan::Counts ZombiePoolPlan::ForWave(const Wave& wave) {
  Counts counts;
  for (const WaveEntry& entry : wave.waveEntries) {
    if (entry.Amount > 0) counts[entry.zombieType] += entry.Amount;
  }
  AddSideStream(wave, counts);
  return counts;
}

void ZombiePoolPlan::AddSideStream(const Wave& wave, Counts& counts) {
  const bool spawnsAny = std::any_of(wave.simultaneousWave.begin(), wave.simultaneousWave.end(),
                                     [](const WaveEntry& entry) { return entry.Amount > 0; });
  // Without this the loop below would never end, as nothing would advance the timer.
  if (!spawnsAny) return;
  const int budget = wave.spawnTime > 0 ? wave.spawnTime : WaveManager::kMaxRandomBudget - 1;
  // Summed the way the stream sums it, in floats, so the last round matches.
  float timer = 0.0f;
  while (timer < static_cast<float>(budget)) {
    for (const WaveEntry& entry : wave.simultaneousWave) {
      if (entry.Amount <= 0) continue;
      counts[entry.zombieType] += entry.Amount;
      // At least 1 per zombie, so each round moves the timer on. With a budget of 10 and one entry
      // of 3 zombies waiting 2, rounds start at 0 and 6 and count 6 zombies.
      const float wait = std::max(entry.WaitTime, 1.0f);
      for (int i = 0; i < entry.Amount; ++i) timer += wait;
    }
  }
}

}  // namespace game
