/*
 * Holds one unit's movement settings and passes its requests to the navigation system of its
 * world. Setters store their value first and push those the crowd needs, so a value set while
 * detached is still there when the agent is seated. Enabling joins the system and disabling leaves
 * it. While system_ is null, queries answer with zero, false or the transform's position.
 */
#include "platform/nav/NavMeshAgent.h"

#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/nav/NavigationSystem.h"

namespace platform {

void NavMeshAgent::SetSpeed(float value) {
  speed_ = Mathf::Max(value, 0.0f);
  PushParameters();
}

// Not pushed, because the system reads the turn rate from the agent at each crowd step.
void NavMeshAgent::SetAngularSpeed(float value) { angularSpeed_ = Mathf::Max(value, 0.0f); }

void NavMeshAgent::SetAcceleration(float value) {
  acceleration_ = Mathf::Max(value, 0.0f);
  PushParameters();
}

void NavMeshAgent::SetStoppingDistance(float value) { stoppingDistance_ = Mathf::Max(value, 0.0f); }

void NavMeshAgent::SetRadius(float value) {
  radius_ = Mathf::Max(value, 0.0f);
  PushParameters();
}

void NavMeshAgent::SetHeight(float value) {
  height_ = Mathf::Max(value, 0.01f);
  PushParameters();
}

void NavMeshAgent::SetAvoidance(ObstacleAvoidance value) {
  avoidance_ = value;
  PushParameters();
}

void NavMeshAgent::SetAreaMask(NavAreaMask value) {
  areaMask_ = value;
  PushParameters();
}

void NavMeshAgent::SetWalk(NavWalk value) {
  if (walk_ == value) return;
  NavigationSystem* system = system_;
  if (system) {
    // Leave clears the path and Join overwrites destination_, so both are saved first and the walk
    // is requested again afterwards.
    const Vector3 destination = destination_;
    const bool hadPath = hasPath_;
    system->Leave(*this);
    walk_ = value;
    system->Join(*this);
    if (hadPath) system->SetDestination(*this, destination);
    return;
  }
  walk_ = value;
}

bool NavMeshAgent::SetDestination(Vector3 target) {
  NavigationSystem* system = Seat();
  return system && system->SetDestination(*this, target);
}

float NavMeshAgent::remainingDistance() const { return system_ ? system_->RemainingDistance(*this) : 0.0f; }

void NavMeshAgent::SetStopped(bool value) {
  if (NavigationSystem* system = Seat()) {
    system->SetStopped(*this, value);
  } else {
    // Without a system the flag is only kept; a walk requested later honours it.
    stopped_ = value;
  }
}

void NavMeshAgent::ResetPath() {
  if (system_) system_->ResetPath(*this);
}

Vector3 NavMeshAgent::velocity() const { return system_ ? system_->Velocity(*this) : Vector3::zero(); }

Vector3 NavMeshAgent::nextPosition() const { return system_ ? system_->Position(*this) : transform().position(); }

bool NavMeshAgent::Warp(Vector3 position) {
  NavigationSystem* system = Seat();
  return system && system->Warp(*this, position);
}

bool NavMeshAgent::isOnNavMesh() const { return system_ && system_->IsOnMesh(*this); }

void NavMeshAgent::OnEnable() { NavigationSystem::Of(world()).Join(*this); }

void NavMeshAgent::OnDisable() {
  if (system_) system_->Leave(*this);
}

// A disabled, inactive or dying agent is not joined, so a setter cannot pull it into the crowd.
// Null means it stays detached.
NavigationSystem* NavMeshAgent::Seat() {
  if (!system_ && enabled() && !IsDestroyRequested() && gameObject().activeInHierarchy()) {
    NavigationSystem::Of(world()).Join(*this);
  }
  return system_;
}

void NavMeshAgent::PushParameters() {
  if (system_) system_->PushParameters(*this);
}

}  // namespace platform
