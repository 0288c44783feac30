#pragma once

#include "platform/anim/AnimationEventReceiver.h"
#include "platform/core/Behaviour.h"

namespace game {

class Soldier;

// Sits on a soldier's animated model, next to its Animator, and turns each
// "Shoot" beat of the shooting clip into one shot of the soldier.
class SoliderAnimationHelper : public platform::Behaviour, public platform::AnimationEventReceiver {
 public:
  static constexpr const char* kShootEvent = "Shoot";
  // Levels above the model's own object that are searched for the soldier.
  static constexpr int kSearchDepth = 4;

  // Found on its own object or up to kSearchDepth parents above unless set.
  Soldier* soldier = nullptr;

  void Awake() override;

  void Shoot();

  void OnAnimationEvent(const platform::AnimationEvent& event) override;
};

}  // namespace game
