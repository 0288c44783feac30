/*
 * Turns named animation events into calls on a robot and a navigation agent, which Awake looks for
 * among the model's ancestors. Each handler does nothing while a pointer it needs is null, so a
 * model with no robot above it just ignores its events.
 */
#include "game/combat/ZombieAnimationHelper.h"

#include "game/combat/Robot.h"
#include "game/combat/RobotStats.h"
#include "platform/anim/AnimationEvent.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavMeshAgent.h"

namespace game {

// Stops at the first level holding either component, so both pointers come from that one object
// and one of them may stay null. An agent set beforehand skips the search and leaves robot as it
// was.
void ZombieAnimationHelper::Awake() {
  if (agent) return;
  platform::Transform* level = transform().parent();
  for (int depth = 0; level && depth < kSearchDepth; ++depth, level = level->parent()) {
    robot = level->gameObject().GetComponent<Robot>();
    agent = level->gameObject().GetComponent<platform::NavMeshAgent>();
    if (robot || agent) break;
  }
}

void ZombieAnimationHelper::Attack() {
  if (robot) robot->Attack();
}

void ZombieAnimationHelper::StopMoving() {
  if (agent) agent->SetSpeed(0.0f);
}

void ZombieAnimationHelper::StartMoving() {
  if (!agent || !robot || !robot->robotStats || robot->robotStats->levelStats.empty()) return;
  agent->SetSpeed(robot->robotStats->levelStats.front().movingSpeed);
}

void ZombieAnimationHelper::OnAnimationEvent(const platform::AnimationEvent& event) {
  if (event.function == "Attack") {
    Attack();
  } else if (event.function == "StopMoving") {
    StopMoving();
  } else if (event.function == "StartMoving") {
    StartMoving();
  }
}

}  // namespace game
