#pragma once

#include "platform/core/Behaviour.h"

namespace game {

// The registry of bases. Until bases exist, every wave may start.
class BaseManager : public platform::Behaviour {
 public:
  static inline BaseManager* Instance = nullptr;

  void Awake() override { Instance = this; }
  void OnDestroy() override {
    if (Instance == this) Instance = nullptr;
  }

  // Whether a soldier stands ready to defend; asked before a wave starts.
  static bool HasSoldierUnlocked() { return true; }
};

}  // namespace game
