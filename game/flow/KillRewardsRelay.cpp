#include "game/flow/KillRewardsRelay.h"

#include "game/flow/GameManager.h"
#include "game/waves/WaveProgressCounter.h"

namespace game {

void KillRewardsRelay::AddProgress() {
  if (WaveProgressCounter::Instance) WaveProgressCounter::Instance->AddProgress();
}

void KillRewardsRelay::CollectCoinsInLevel(std::int32_t value) {
  if (GameManager::Instance) GameManager::Instance->OnCoinCollect(value, false);
}

}  // namespace game
