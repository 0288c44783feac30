#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/InstanceSlot.h"

namespace game {

// Where a phone platform that asks for tracking permission would ask. No
// platform this game builds for has that prompt, so it only says so.
class ContextScreenManager : public platform::Behaviour {
 public:
  static inline platform::InstanceSlot<ContextScreenManager> Instance;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};

}  // namespace game
