/*
 * Lets the guide go on by two paths: the start control clears its wait at once, and the clip's end
 * event does so again, which changes nothing by then.
 */
#include "game/flow/TutorialAnimationHelper.h"

#include "game/flow/Tutorial.h"
#include "game/presentation/SoundManager.h"
#include "platform/anim/AnimationEvent.h"
#include "platform/anim/Animator.h"

namespace game {

void TutorialAnimationHelper::OnAnimationEvent(const platform::AnimationEvent& event) {
  if (event.function == kFinishedEvent) AnimationFinished();
}

void TutorialAnimationHelper::AnimationFinished() {
  if (tutorial) tutorial->AnimationFinished();
}

void TutorialAnimationHelper::StartBattle() {
  SoundManager::Click();
  if (anim) anim->SetTrigger(kStartTrigger);
  AnimationFinished();
}

}  // namespace game
