/*
 * Looks for the Soldier once in Awake, then passes each matching animation event on to its Shoot.
 */
#include "game/combat/SoliderAnimationHelper.h"

#include "game/combat/Soldier.h"
#include "platform/anim/AnimationEvent.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace game {

void SoliderAnimationHelper::Awake() {
  platform::Transform* level = &transform();
  // Depth 0 is the model itself, so a kSearchDepth of 4 covers up to five objects.
  for (int depth = 0; !soldier && level && depth <= kSearchDepth; ++depth, level = level->parent()) {
    soldier = level->gameObject().GetComponent<Soldier>();
  }
}

void SoliderAnimationHelper::Shoot() {
  if (soldier) soldier->Shoot();
}

void SoliderAnimationHelper::OnAnimationEvent(const platform::AnimationEvent& event) {
  if (event.function == kShootEvent) Shoot();
}

}  // namespace game
