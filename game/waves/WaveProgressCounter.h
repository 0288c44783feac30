#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Behaviour.h"

namespace game {

// Counts the zombies killed against the number the wave brings; the level-end
// panel shows it as a cleared percentage.
class WaveProgressCounter : public platform::Behaviour {
 public:
  static inline WaveProgressCounter* Instance = nullptr;

  std::int32_t maxAmount = 0;
  float currentAmount = 0.0f;
  std::string clearText = "You cleared ";

  void Awake() override { Instance = this; }
  void OnDestroy() override {
    if (Instance == this) Instance = nullptr;
  }

  void SetMaxAmount(int value) {
    maxAmount = value;
    currentAmount = 0.0f;
  }
  void AddMaxAmount(int value) { maxAmount += value; }
  void AddProgress() { currentAmount += 1.0f; }
  // "You cleared 75%"; capped at 100, and 0 for a wave that brings nobody.
  std::string GetProgressText() const;
};

}  // namespace game
