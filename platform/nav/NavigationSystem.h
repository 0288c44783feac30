#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Vector3.h"
#include "platform/core/WorldSystem.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshBuildSettings.h"
#include "platform/nav/LaneWalkers.h"
#include "platform/nav/NavMeshLayout.h"

class dtCrowd;
class dtQueryFilter;
struct dtCrowdAgent;

namespace platform {

class NavMeshAgent;
class World;

// A world's navigation: the mesh of the current level, the Detour crowd
// that walks the enabled NavMeshAgents of NavWalk::Crowd over it and the
// lane walkers that walk those of NavWalk::Lanes to the lane goal. Both
// step once a frame after LateUpdate and own the agents' positions;
// behaviours read them back from the agents and their transforms.
//
// The crowd updates its agents in slot order, and slots are handed out
// lowest first as agents join; lane walkers step in the order they joined.
// So the same joins and leaves in the same order give the same walk on
// every run.
class NavigationSystem : public WorldSystem {
 public:
  // The crowd seats the player's robots (one a base) and the few units that
  // need real paths; its update walks every slot, used or not, so it is no
  // bigger than a level needs.
  static constexpr int kDefaultMaxAgents = 64;
  // Room kept for lane walkers, a full wave of zombies, so joining in play
  // allocates nothing; more still join.
  static constexpr int kReservedLaneWalkers = 6000;
  static constexpr float kDefaultMaxAgentRadius = 0.5f;

  // maxAgentRadius sizes the crowd's neighbour grid; larger agents still
  // work, with a coarser grid.
  explicit NavigationSystem(int maxAgents = kDefaultMaxAgents, float maxAgentRadius = kDefaultMaxAgentRadius);
  ~NavigationSystem() override;
  NavigationSystem(const NavigationSystem&) = delete;
  NavigationSystem& operator=(const NavigationSystem&) = delete;

  // The world's navigation, added on first use. Adding a system while the
  // world walks its systems is not safe, so a level should build its mesh
  // (and with it the system) while it loads.
  static NavigationSystem& Of(World& world);

  // Replaces the mesh; agents already enabled are placed on the new one at
  // their current positions and walk on to their destinations. A layout
  // that cannot be built is logged and leaves the current mesh in place.
  bool Build(const NavMeshLayout& layout, const NavMeshBuildSettings& settings = {});
  const NavMesh* navMesh() const { return mesh_.get(); }

  // Where lane walkers head for. Kept across mesh builds: the flow field
  // is built with each mesh and again when the goal changes.
  void SetLaneGoal(const LaneGoal& goal);
  const LaneFlowField& laneField() const { return lanes_.field(); }

  // The crowd's size.
  int maxAgents() const { return maxAgents_; }
  // Agents on the mesh now, in the crowd or walking lanes.
  int agentCount() const { return crowdCount_ + lanes_.count(); }
  int crowdAgentCount() const { return crowdCount_; }

  // How far from the mesh a destination or a teleport target may lie and
  // still be taken to its nearest point (half extents of the search box).
  Vector3 searchExtents() const { return searchExtents_; }
  void SetSearchExtents(Vector3 halfExtents) { searchExtents_ = halfExtents; }

  void AfterLateUpdate(float deltaTime) override;

 private:
  friend class NavMeshAgent;

  struct CrowdDeleter {
    void operator()(dtCrowd* crowd) const;
  };

  void Join(NavMeshAgent& agent);
  void Leave(NavMeshAgent& agent);
  // Places the agent at the mesh point nearest its transform, or leaves it
  // waiting off the mesh when none is within the search extents.
  void EnterCrowd(NavMeshAgent& agent, bool reportFar);
  // Once an agent stands on its model: its old destination, moved onto the
  // mesh, or where it stands when it had none.
  void ResumePath(NavMeshAgent& agent, Vector3 standing);
  bool SetDestination(NavMeshAgent& agent, Vector3 target);
  bool Warp(NavMeshAgent& agent, Vector3 position);
  void SetStopped(NavMeshAgent& agent, bool stopped);
  void ResetPath(NavMeshAgent& agent);
  void PushParameters(const NavMeshAgent& agent);
  float RemainingDistance(const NavMeshAgent& agent) const;
  Vector3 Velocity(const NavMeshAgent& agent) const;
  Vector3 Position(const NavMeshAgent& agent) const;
  bool IsOnMesh(const NavMeshAgent& agent) const;

  // Sends the agent towards its destination, or ends the walk when it is
  // already there.
  void Walk(NavMeshAgent& agent);
  void Halt(NavMeshAgent& agent);
  void Place(NavMeshAgent& agent, Vector3 position);
  void FollowCrowd(NavMeshAgent& agent, float deltaTime);
  void EnterLanes(NavMeshAgent& agent, bool reportFar);
  void LeaveLanes(NavMeshAgent& agent);
  void BuildLaneField();
  bool InitCrowd();
  // The crowd's filter slot for an area mask, given out on first use. The
  // crowd has kFilterSlots; masks beyond them fall back to slot 0 (every
  // area), with a warning.
  int FilterSlot(NavAreaMask areas);
  const dtQueryFilter& Filter(const NavMeshAgent& agent);
  const dtCrowdAgent& CrowdAgent(const NavMeshAgent& agent) const;
  dtCrowdAgent& EditableCrowdAgent(const NavMeshAgent& agent);

  int maxAgents_;
  float maxAgentRadius_;
  Vector3 searchExtents_{2.0f, 2.0f, 2.0f};
  static constexpr int kFilterSlots = 16;
  std::array<NavAreaMask, kFilterSlots> filterMasks_{NavMeshLayout::kAllAreas};
  int filterCount_ = 1;
  std::unique_ptr<NavMesh> mesh_;
  std::unique_ptr<dtCrowd, CrowdDeleter> crowd_;
  std::optional<LaneGoal> laneGoal_;
  NavMeshLayout bounds_;  // the built layout's rectangle, for the flow field
  LaneWalkers lanes_{kReservedLaneWalkers};
  bool laneFieldDirty_ = true;
  // Every enabled agent, on the mesh or waiting for one. Reserved to the
  // crowd's size, so joining in play allocates nothing.
  std::vector<NavMeshAgent*> members_;
  int crowdCount_ = 0;
};

}  // namespace platform
