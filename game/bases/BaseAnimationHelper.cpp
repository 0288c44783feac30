/*
 * Forwards the named animation event to the base's shots display; other events and a missing base
 * are ignored.
 */
#include "game/bases/BaseAnimationHelper.h"

#include "game/bases/Base.h"
#include "platform/anim/AnimationEvent.h"

namespace game {

void BaseAnimationHelper::AddBullet() {
  if (soldierBase) soldierBase->SetAmountText();
}

void BaseAnimationHelper::OnAnimationEvent(const platform::AnimationEvent& event) {
  if (event.function == kAddBulletEvent) AddBullet();
}

}  // namespace game
