/*
 * Watches the animator's current state each late frame and moves the menu to that state's resting
 * height over a fixed time. Awake has to record the built position before Start or a slide moves
 * the menu, since both resting places are measured from it.
 */
#include "game/flow/MenuSlide.h"

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/tween/Ease.h"
#include "platform/ui/RectTransform.h"

namespace game {

void MenuSlide::Awake() {
  if (!anim) anim = gameObject().GetComponent<platform::Animator>();
  if (!menu) menu = gameObject().GetComponent<platform::RectTransform>();
  moveOutHash_ = platform::Animator::StringToHash("MoveOut");
  if (menu) shownY_ = menu->anchoredPosition.y;
}

void MenuSlide::Start() {
  if (!anim || !menu) return;
  // The state the menu starts in is where it already is; no slide.
  followedState_ = anim->GetCurrentStateHash();
  toY_ = RestingY(followedState_);
  menu->anchoredPosition.y = toY_;
}

void MenuSlide::LateUpdate() {
  if (!anim || !menu) return;
  const int state = anim->GetCurrentStateHash();
  if (state != followedState_) {
    // A turn mid-way sets off from where the menu is.
    followedState_ = state;
    fromY_ = menu->anchoredPosition.y;
    toY_ = RestingY(state);
    // This frame still draws the starting point; the clock first advances on the next one.
    elapsed_ = 0.0f;
  } else if (elapsed_ >= kSlideSeconds) {
    return;
  } else {
    elapsed_ += platform::Time::unscaledDeltaTime();
  }
  const float t = platform::Evaluate(platform::Ease::InOutQuad, elapsed_ / kSlideSeconds);
  menu->anchoredPosition.y = platform::Mathf::LerpUnclamped(fromY_, toY_, t);
}

// Any state other than MoveOut rests at the built place. A menu built at y = 0 and 300 high rests
// at -300 for MoveOut.
float MenuSlide::RestingY(int stateHash) const {
  if (stateHash != moveOutHash_ || !menu) return shownY_;
  return shownY_ - menu->rect().height;
}

}  // namespace game
