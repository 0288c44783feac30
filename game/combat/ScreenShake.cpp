/*
 * Runs a position tween on its own transform for each accepted call.
 */
#include "game/combat/ScreenShake.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/tween/Tweens.h"

namespace game {

void ScreenShake::Awake() {
  initialPosition = transform().localPosition();
  Instance = this;
}

void ScreenShake::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void ScreenShake::Shake() {
  const float now = platform::Time::time();
  if (now - lastShakeTime < duration) return;
  lastShakeTime = now;
  platform::Tweens::ShakePosition(transform(), duration, strength, vibrato, randomness, true).OnComplete([this] {
    // Back to the position stored in Awake, so leftover offsets cannot add up over many shakes.
    transform().SetLocalPosition(initialPosition);
  });
}

}  // namespace game
