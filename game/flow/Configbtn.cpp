/*
 * Animates a panel's scale with two flags: OnEnable starts the growth, Shrink switches to the way
 * down, and Update steps whichever is set.
 */
#include "game/flow/Configbtn.h"

#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Transform.h"

namespace game {

void Configbtn::OnEnable() {
  scaleVector = platform::Vector3::one();
  currentRatio = 0.0f;
  transform().SetLocalScale(platform::Vector3::zero());
  grow = true;
  shrink = false;
}

void Configbtn::Update() {
  if (grow) {
    // At 0.2 per frame the ratio goes 0.2, 0.4 and so on to 1.0, so growth takes five updates.
    currentRatio = platform::Mathf::MoveTowards(currentRatio, growthBound, approachSpeed);
    transform().SetLocalScale(scaleVector * currentRatio);
    if (currentRatio > growthBound - epsilon) grow = false;
  } else if (shrink) {
    currentRatio = platform::Mathf::MoveTowards(currentRatio, shrinkBound, approachSpeed);
    transform().SetLocalScale(scaleVector * currentRatio);
    if (currentRatio < shrinkBound + epsilon) {
      shrink = false;
      gameObject().SetActive(false);
    }
  }
}

void Configbtn::Shrink() {
  grow = false;
  shrink = true;
}

}  // namespace game
