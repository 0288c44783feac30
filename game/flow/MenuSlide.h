#pragma once

#include "platform/core/Behaviour.h"

namespace platform {
class Animator;
class RectTransform;
}  // namespace platform

namespace game {

// Gives the main menu's slide its motion: the menu's animator states
// "MoveIn" and "MoveOut" carry none of their own, so this follows whichever
// is current and eases the menu's rectangle off the bottom of the screen
// (MoveOut) or back to where it was built (MoveIn).
//
// It keeps its own clock rather than running a tween, as an animation clip
// would: preparing a level kills every tween, and that happens right while
// the menu comes back. Unscaled time, so a paused game's menu still moves.
class MenuSlide : public platform::Behaviour {
 public:
  static constexpr float kSlideSeconds = 0.3f;

  // The ones on this object unless set.
  platform::Animator* anim = nullptr;
  platform::RectTransform* menu = nullptr;

  void Awake() override;
  void Start() override;
  void LateUpdate() override;

  // Where the menu rests in a state: its built place, or one menu height
  // below it for MoveOut.
  float RestingY(int stateHash) const;

 private:
  int moveOutHash_ = 0;
  float shownY_ = 0.0f;
  int followedState_ = 0;
  float fromY_ = 0.0f;
  float toY_ = 0.0f;
  // Seconds into the current slide; kSlideSeconds or more once it is over.
  float elapsed_ = kSlideSeconds;
};

}  // namespace game
