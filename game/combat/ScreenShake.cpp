#include "game/combat/ScreenShake.h"

#include "game/core/ReduceMotion.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/Tweens.h"

namespace game {

void ScreenShake::Awake() {
  initialPosition = transform().localPosition();
  Instance = this;
}

void ScreenShake::OnDisable() {
  // A view put away mid-shake comes back where it belongs.
  if (platform::World* world = platform::World::TryCurrent()) platform::TweenSystem::Of(*world).Kill(&transform());
  transform().SetLocalPosition(initialPosition);
}

// A shake cut short (the level's preparation kills every tween) still
// leaves the view where it belongs.
void ScreenShake::LateUpdate() {
  if (!shake_.IsActive() && transform().localPosition() != initialPosition) transform().SetLocalPosition(initialPosition);
}

void ScreenShake::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void ScreenShake::Shake() {
  if (!isActiveAndEnabled() || ReduceMotion::Enabled()) return;
  const float now = platform::Time::time();
  if (now - lastShakeTime < duration) return;
  lastShakeTime = now;
  shake_ = platform::Tweens::ShakePosition(transform(), duration, strength, vibrato, randomness, true, &random_)
               .OnComplete([this] { transform().SetLocalPosition(initialPosition); });
}

}  // namespace game
