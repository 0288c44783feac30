#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/InstanceSlot.h"

namespace game {

// Speeds up every base's reloading while a booster runs. The game itself
// never starts one; authored controls may.
class BoosterManager : public platform::Behaviour {
 public:
  static inline platform::InstanceSlot<BoosterManager> Instance;

  // Two thirds: reloads run one and a half times as fast.
  static constexpr float kBoostedMultiplier = 0.6666667f;

  void Awake() override { Instance = this; }
  void OnDestroy() override {
    if (Instance == this) Instance = nullptr;
  }

  // Never 0 or below: such a value reads and stores as 1.
  float reloadBoosterMultiplier() const { return reloadBoosterMultiplier_ > 0.0f ? reloadBoosterMultiplier_ : 1.0f; }
  void SetReloadBoosterMultiplier(float value) { reloadBoosterMultiplier_ = value > 0.0f ? value : 1.0f; }

  void StartBooster() { SetReloadBoosterMultiplier(kBoostedMultiplier); }
  void EndBooster() { SetReloadBoosterMultiplier(1.0f); }

  // The live manager's multiplier; 1 while there is none.
  static float Multiplier() { return Instance ? Instance->reloadBoosterMultiplier() : 1.0f; }

 private:
  float reloadBoosterMultiplier_ = 1.0f;
};

}  // namespace game
