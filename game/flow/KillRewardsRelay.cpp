/*
 * Forwards each kill to the progress and coin counters, skipping a counter that has no instance.
 */
#include "game/flow/KillRewardsRelay.h"

#include "game/economy/CoinsCounter.h"
#include "game/services/RewardedManager.h"
#include "game/waves/WaveProgressCounter.h"

namespace game {

void KillRewardsRelay::AddProgress() {
  if (WaveProgressCounter::Instance) WaveProgressCounter::Instance->AddProgress();
}

void KillRewardsRelay::CollectCoinsInLevel(std::int32_t value) {
  // A running double-income period doubles every kill's coins.
  const bool doubled = RewardedManager::Instance && RewardedManager::Instance->EarnDoubleIncome;
  // During the period a kill worth 5 adds 10; without a counter the coins are dropped.
  if (CoinsCounter::Instance) CoinsCounter::Instance->CollectCoinsInLevel(doubled ? 2 * value : value);
}

}  // namespace game
