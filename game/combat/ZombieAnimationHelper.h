#pragma once

#include "platform/anim/AnimationEventReceiver.h"
#include "platform/core/Behaviour.h"

namespace platform {
class NavMeshAgent;
}  // namespace platform

namespace game {

class Robot;

// Sits on a zombie's animated model, next to its Animator, and passes the
// clips' events on to the robot above it: "Attack" lands a blow,
// "StopMoving" and "StartMoving" halt and resume the walk.
class ZombieAnimationHelper : public platform::Behaviour, public platform::AnimationEventReceiver {
 public:
  // Found by walking up from the parent unless the agent is set.
  Robot* robot = nullptr;
  platform::NavMeshAgent* agent = nullptr;

  // Levels above the model that are searched for the robot.
  static constexpr int kSearchDepth = 10;

  void Awake() override;

  void Attack();
  void StopMoving();
  // Back to the walking speed of the kind's base level.
  void StartMoving();

  void OnAnimationEvent(const platform::AnimationEvent& event) override;
};

}  // namespace game
