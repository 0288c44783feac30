#pragma once

#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Random.h"
#include "platform/core/Vector3.h"
#include "platform/tween/Tween.h"

namespace game {

// Shakes the object it sits on (the main camera) when the wall is hit, at
// most once per shake length so a crowd of zombies does not keep the view
// trembling. Nothing with the player's "Reduce motion" on, or while the
// behaviour is disabled. The last instance created wins.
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
  void OnDisable() override;
  void LateUpdate() override;
  void OnDestroy() override;

  // Ignored within `duration` seconds of the last accepted shake, and while
  // disabled.
  void Shake();

 private:
  // The shake is a look: its path has a generator of its own, so the
  // game's seeded sequence (spawns, aims) is the same with or without it.
  platform::RandomSource random_;
  platform::Tween shake_;
};

}  // namespace game
