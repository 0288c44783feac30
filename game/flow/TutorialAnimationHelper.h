#pragma once

#include "platform/anim/AnimationEventReceiver.h"
#include "platform/core/Behaviour.h"

namespace platform {
class Animator;
}

namespace game {

class Tutorial;

// The intro's card: its start control sets the guided wave going, and the
// card's "Start" clip tells the tutorial when it has played out.
class TutorialAnimationHelper : public platform::Behaviour, public platform::AnimationEventReceiver {
 public:
  static constexpr const char* kStartTrigger = "Start";
  static constexpr const char* kFinishedEvent = "AnimationFinished";

  platform::Animator* anim = nullptr;
  Tutorial* tutorial = nullptr;

  void OnAnimationEvent(const platform::AnimationEvent& event) override;
  void AnimationFinished();
  // The start control's action.
  void StartBattle();
};

}  // namespace game
