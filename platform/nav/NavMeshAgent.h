#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Vector3.h"
#include "platform/nav/NavMeshLayout.h"

namespace platform {

class NavigationSystem;

// How hard an agent works to steer round the agents near it. Each step up
// tries more candidate velocities per frame (about 11 for Low, 66 for
// High) and costs more of the crowd step; None walks straight along the
// path and is only pushed apart on contact.
enum class ObstacleAvoidance { None, Low, Medium, Good, High };

// How an agent walks. Crowd: a seat in the Detour crowd, with real paths
// anywhere on the mesh (soldiers walking back round the wall). Lanes: one
// of the lane walkers, the cheap model for a horde that all heads for the
// navigation's lane goal line (see LaneWalkers); it walks round obstacles
// on the lane flow field, and its avoidance setting is not used.
enum class NavWalk { Crowd, Lanes };

// A walking unit's seat in its world's navigation crowd. While enabled the
// crowd owns the object's position: each frame, after LateUpdate, the crowd
// steps and the transform is set to where the agent stands, turned towards
// where it walks. Moving the transform from script teleports the agent
// there (as Warp does) at the next crowd step.
//
// It joins the crowd at its transform's position (taken onto the mesh) when
// enabled and leaves when disabled, so pooled units come and go with their
// activation. Without a built mesh it waits and joins when one is built.
class NavMeshAgent : public Behaviour {
 public:
  float speed() const { return speed_; }
  void SetSpeed(float value);
  // Degrees per second.
  float angularSpeed() const { return angularSpeed_; }
  void SetAngularSpeed(float value);
  float acceleration() const { return acceleration_; }
  void SetAcceleration(float value);
  // The walk ends, and the agent stands still, once the path left is this
  // short.
  float stoppingDistance() const { return stoppingDistance_; }
  void SetStoppingDistance(float value);
  float radius() const { return radius_; }
  void SetRadius(float value);
  float height() const { return height_; }
  void SetHeight(float value);
  ObstacleAvoidance avoidance() const { return avoidance_; }
  void SetAvoidance(ObstacleAvoidance value);
  // The areas of the mesh (NavMeshLayout zones) the agent walks on: its
  // paths keep to them and its destinations are taken to their nearest
  // point. Every area unless set.
  NavAreaMask areaMask() const { return areaMask_; }
  void SetAreaMask(NavAreaMask value);
  NavWalk walk() const { return walk_; }
  // Changing it while enabled moves the agent over at once, keeping its
  // place and destination.
  void SetWalk(NavWalk value);

  // Walks to the point of the mesh nearest `target`. False, with nothing
  // changed, when the agent is not on a mesh or the target is too far from
  // one. A target already within the stopping distance ends the walk at
  // once, so asking for the own position simply stops the agent.
  bool SetDestination(Vector3 target);
  // The point of the mesh the agent walks to, or last walked to.
  Vector3 destination() const { return destination_; }
  bool hasPath() const { return hasPath_; }
  // Never true: while a long search finishes, the agent already walks the
  // part of the path found so far.
  bool pathPending() const { return false; }
  // Along the path while walking; in a straight line once the walk ended.
  // Zero without a path.
  float remainingDistance() const;

  // A stopped agent stands still but keeps its destination; clearing the
  // flag walks on to it.
  bool isStopped() const { return stopped_; }
  void SetStopped(bool value);
  // Forgets the destination and stands still.
  void ResetPath();

  Vector3 velocity() const;
  // Where the crowd has the agent; the transform is set to it each step.
  Vector3 nextPosition() const;
  // Teleports to the point of the mesh nearest `position` and walks on from
  // there to the destination it had. False when the point is too far from
  // the mesh or the agent is not in a crowd.
  bool Warp(Vector3 position);
  bool isOnNavMesh() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavigationSystem;
  friend class LaneWalkers;

  // Joins the crowd now when asked for something during the enabling of
  // its object, before its own OnEnable has run.
  NavigationSystem* Seat();
  void PushParameters();

  float speed_ = 3.5f;
  float angularSpeed_ = 120.0f;
  float acceleration_ = 8.0f;
  float stoppingDistance_ = 0.0f;
  float radius_ = 0.4f;
  float height_ = 2.0f;
  // The cheapest that still steers, as crowds of a thousand are the norm.
  ObstacleAvoidance avoidance_ = ObstacleAvoidance::Low;
  NavAreaMask areaMask_ = NavMeshLayout::kAllAreas;
  NavWalk walk_ = NavWalk::Crowd;

  // Kept by the navigation system.
  NavigationSystem* system_ = nullptr;
  int member_ = -1;      // index in the system's member list
  int crowdIndex_ = -1;  // slot in the Detour crowd; -1 while off the mesh
  int laneIndex_ = -1;   // slot among the lane walkers; -1 while off the mesh
  Vector3 destination_;
  Vector3 writtenPosition_;  // what the crowd last put into the transform
  bool hasPath_ = false;
  bool arrived_ = false;
  bool stopped_ = false;
};

}  // namespace platform
