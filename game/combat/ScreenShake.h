#pragma once

#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Vector3.h"

namespace game {

// Shakes the object it sits on (the camera rig) when the wall is hit, at
// most once per shake length so a crowd of zombies does not keep the view
// trembling. The last instance created wins.
class ScreenShake : public platform::Behaviour {
 public:
  static inline platform::InstanceSlot<ScreenShake> Instance;

  float duration = 0.5f;
  float strength = 1.0f;
  std::int32_t vibrato = 10;
  // Degrees.
  float randomness = 90.0f;
  platform::Vector3 initialPosition;
  // Engine time of the last accepted shake.
  float lastShakeTime = 0.0f;

  void Awake() override;
  void OnDestroy() override;

  // Ignored within `duration` seconds of the last accepted shake.
  void Shake();
};

}  // namespace game
