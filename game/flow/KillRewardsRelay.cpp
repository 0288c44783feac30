#include "game/flow/KillRewardsRelay.h"

#include "game/economy/CoinsCounter.h"
#include "game/waves/WaveProgressCounter.h"

namespace game {

void KillRewardsRelay::AddProgress() {
  if (WaveProgressCounter::Instance) WaveProgressCounter::Instance->AddProgress();
}

void KillRewardsRelay::CollectCoinsInLevel(std::int32_t value) {
  if (CoinsCounter::Instance) CoinsCounter::Instance->CollectCoinsInLevel(value);
}

}  // namespace game
