/*
 * Marks a wave icon by tinting its image and either firing the animator's trigger or switching the
 * animator off.
 */
#include "game/waves/WaveCounter.h"

#include "platform/anim/Animator.h"
#include "platform/ui/Image.h"

namespace game {

void WaveCounter::Awake() { completeHash = platform::Animator::StringToHash("play"); }

void WaveCounter::PlayAnimation() {
  // Enabled before the trigger is set, since WaveFail leaves the animator off.
  if (anim) anim->SetEnabled(true);
  if (image) image->color = clearedColor;
  if (anim) anim->SetTrigger(completeHash);
}

void WaveCounter::WaveFail() {
  if (anim) anim->SetEnabled(false);
  if (image) image->color = failColor;
}

}  // namespace game
