/*
 * Turns the unit's damage events into model damage, passing the next fragment index to the shield
 * effect's Explode.
 */
#include "game/combat/BreakablePart.h"

#include "game/combat/BaseUnit.h"
#include "game/combat/ShieldHitEffect.h"
#include "platform/core/GameObject.h"

namespace game {

void BreakablePart::Awake() {
  if (!robot) robot = gameObject().GetComponentInParent<BaseUnit>();
}

void BreakablePart::OnEnable() {
  currentIndex = 0;
  if (robot) Listen(robot->OnTakeDamage, [this] { OnTakeDamage(); });
}

void BreakablePart::OnTakeDamage() {
  ++hitCounter;
  if (!shieldHitEffect) return;
  // With 5 hits per piece and 3 fragments, a fresh count breaks pieces 0, 1 and 2 at hits 5, 10
  // and 15.
  if (hitCounter >= breakDownHits && currentIndex < static_cast<std::int32_t>(shieldHitEffect->fragments.size())) {
    hitCounter = 0;
    shieldHitEffect->Explode(currentIndex);
    ++currentIndex;
  }
}

}  // namespace game
