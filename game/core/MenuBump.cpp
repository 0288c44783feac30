/*
 * Plays a two-loop yoyo scale tween, up to kScale and back, after stopping the transform's running
 * tweens.
 */
#include "game/core/MenuBump.h"

#include "game/core/ReduceMotion.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/Tweens.h"

namespace game {

void MenuBump::Play(platform::Transform& transform) {
  if (platform::World* world = platform::World::TryCurrent()) platform::TweenSystem::Of(*world).Kill(&transform);
  // Reset before the reduce motion test, so an element caught in mid-swell returns to full size
  // even when no new bump follows.
  transform.SetLocalScale(platform::Vector3::one());
  if (ReduceMotion::Enabled()) return;
  platform::Tweens::Scale(transform, {kScale, kScale, kScale}, kSeconds)
      .SetEase(platform::Ease::OutQuad)
      .SetLoops(2, platform::LoopType::Yoyo);
}

}  // namespace game
