#pragma once

#include "platform/core/Behaviour.h"

namespace game {

// Where a phone platform that asks for tracking permission would ask. No
// platform this game builds for has that prompt, so it only says so.
class ContextScreenManager : public platform::Behaviour {
 public:
  static inline ContextScreenManager* Instance = nullptr;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};

}  // namespace game
