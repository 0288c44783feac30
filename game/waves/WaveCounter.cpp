/*
 * Sets a wave slot's sprite and colour through Show, with the win and fail paths switching the
 * animator on or off first.
 */
#include "game/waves/WaveCounter.h"

#include "platform/anim/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprites.h"

namespace game {

void WaveCounter::Awake() { completeHash = platform::Animator::StringToHash("play"); }

// The trigger is the hash stored by Awake, so Awake has to run before this.
void WaveCounter::PlayAnimation() {
  if (anim) anim->SetEnabled(true);
  Show(Slot::Won);
  if (anim) anim->SetTrigger(completeHash);
}

void WaveCounter::WaveFail() {
  if (anim) anim->SetEnabled(false);
  Show(Slot::Lost);
}

void WaveCounter::Show(Slot value) {
  slot = value;
  // The slot is recorded even when there is no image to draw it on.
  if (!image) return;
  switch (value) {
    case Slot::Won:
      image->sprite = platform::sprites::kCircle;
      image->color = clearedColor;
      break;
    case Slot::Lost:
      image->sprite = platform::sprites::kClose;
      image->color = failColor;
      break;
    case Slot::ToCome:
      image->sprite = platform::sprites::kRounded;
      image->color = toComeColor;
      break;
  }
}

}  // namespace game
