#pragma once

#include <cstdint>

#include "game/combat/KillRewards.h"

namespace game {

// Kill rewards that are only counted, for tests. It is the Instance while it
// lives.
class RecordingKillRewards : public KillRewards {
 public:
  RecordingKillRewards() { Instance = this; }
  ~RecordingKillRewards() override {
    if (Instance == this) Instance = nullptr;
  }

  void AddProgress() override { ++progress; }
  void CollectCoinsInLevel(std::int32_t value) override {
    coins += value;
    ++coinCredits;
  }

  int progress = 0;
  std::int32_t coins = 0;
  int coinCredits = 0;
};

}  // namespace game
