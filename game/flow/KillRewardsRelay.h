#pragma once

#include "game/combat/KillRewards.h"
#include "platform/core/Behaviour.h"

namespace game {

// Hands a kill's rewards to the wave's progress counter and the level's coin
// tally. The level-end panel banks the tally into the wallet.
class KillRewardsRelay : public platform::Behaviour, public KillRewards {
 public:
  void Awake() override { KillRewards::Instance = this; }
  void OnDestroy() override {
    if (KillRewards::Instance == this) KillRewards::Instance = nullptr;
  }

  void AddProgress() override;
  void CollectCoinsInLevel(std::int32_t value) override;
};

}  // namespace game
