/*
 * Shows all model pieces on enable, then hides them one by one on request, raising a particle
 * event at each piece's position.
 */
#include "game/combat/ShieldHitEffect.h"

#include "game/combat/CombatEffects.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace game {

void ShieldHitEffect::OnEnable() {
  for (platform::Transform* fragment : fragments) {
    if (fragment) fragment->gameObject().SetActive(true);
  }
}

void ShieldHitEffect::Explode(std::int32_t n) {
  // Null slots count as missing; with 3 fragments only 0 to 2 pass.
  if (n < 0 || n >= static_cast<std::int32_t>(fragments.size()) || !fragments[n]) return;
  platform::Transform& fragment = *fragments[n];
  fragment.gameObject().SetActive(false);
  CombatEffects::OnParticle.Raise(particlePoolTag, fragment.position());
}

}  // namespace game
