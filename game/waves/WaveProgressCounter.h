#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/InstanceSlot.h"

namespace game {

// Counts the zombies killed against the number the wave brings; the level-end
// panel shows it as a cleared percentage, and every change refills the wave
// bar (WaveProgress) with the same share.
class WaveProgressCounter : public platform::Behaviour {
 public:
  static inline platform::InstanceSlot<WaveProgressCounter> Instance;

  std::int32_t maxAmount = 0;
  float currentAmount = 0.0f;
  std::string clearText = "You cleared ";

  void Awake() override { Instance = this; }
  void OnDestroy() override {
    if (Instance == this) Instance = nullptr;
  }

  void SetMaxAmount(int value);
  void AddMaxAmount(int value);
  void AddProgress();
  // Kills over the wave's total, from 0 to 1; 0 for a wave that brings nobody.
  float Progress() const;
  // "You cleared 75%"; capped at 100, and 0 for a wave that brings nobody.
  std::string GetProgressText() const;
  // The same into `out`, whose room is kept: the level-end page shows it in
  // play.
  void WriteProgressText(std::string& out) const;

 private:
  void ShowProgress() const;
};

}  // namespace game
