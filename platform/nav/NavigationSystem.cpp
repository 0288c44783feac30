/*
 * Moves the agents of one world over a shared navigation mesh. Join lists an agent as a member; it
 * gets a seat, a Detour crowd slot or a lane slot, once a crowd exists and it stands near enough
 * to the mesh. Build replaces the mesh and seats the members again, keeping their destinations.
 * Each frame, transforms moved by script become warps, then lane walkers and crowd are stepped,
 * and crowd positions are copied back. The indices stored in the agents must match the slots they
 * hold.
 */
#include "platform/nav/NavigationSystem.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <climits>
#include <limits>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/core/Quaternion.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshAgent.h"

namespace platform {

namespace {

// The crowd slows agents down towards the end of a path and would creep
// on for a long while; this close counts as there even without a stopping
// distance.
constexpr float kArrivalTolerance = 0.05f;
// A transform further than this (squared) from where the crowd put it was
// moved by script.
constexpr float kMovedSqr = 1e-6f;
// Slower than this (squared) there is no heading to turn to.
constexpr float kTurnSpeedSqr = 1e-4f;
// Without visibility shortcuts: on an open field the corridor is already
// near straight, and the ray they cast per agent per frame costs about a
// sixth of the crowd step.
constexpr unsigned char kPathFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_TOPO;

// Candidate velocities per frame grow from about 11 (Low) to 66 (High).
struct AvoidancePreset {
  // One pass tries divisions times rings candidates plus the centre, and depth is the number of
  // passes. Low gives 5 * 2 + 1 = 11, High gives (7 * 3 + 1) * 3 = 66.
  unsigned char divisions;
  unsigned char rings;
  unsigned char depth;
};
// In the order of ObstacleAvoidance from Low on; None has no entry, so the index is the enum value
// minus one.
constexpr AvoidancePreset kAvoidancePresets[] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};

Vector3 ToVector(const float* v) { return {v[0], v[1], v[2]}; }

// A stopping distance of 0 gives 0.05, one of 2 stays 2.
float ArrivalDistance(const NavMeshAgent& agent) { return Mathf::Max(agent.stoppingDistance(), kArrivalTolerance); }

// Translates the agent's settings into Detour's form. The avoidance type indexes the presets
// InitCrowd installs: Low (1) becomes 0 and High (4) becomes 3. For None the type is 0 but unused,
// as the avoidance flag is left out.
dtCrowdAgentParams ParamsOf(const NavMeshAgent& agent, int filterSlot) {
  dtCrowdAgentParams params{};
  params.radius = agent.radius();
  params.height = agent.height();
  params.maxAcceleration = agent.acceleration();
  params.maxSpeed = agent.speed();
  // Neighbours this far off are steered round; a wider look finds more of
  // them in the crowd's grid, which is the step's largest cost.
  params.collisionQueryRange = Mathf::Max(agent.radius() * 4.0f, 1.0f);
  // The default radius of 0.4 gives 12 units here and 1.6 for the neighbour range above; the floor
  // of 1 keeps very thin agents from looking no further than their own feet.
  params.pathOptimizationRange = Mathf::Max(agent.radius() * 30.0f, 1.0f);
  params.separationWeight = 0.0f;
  const bool avoids = agent.avoidance() != ObstacleAvoidance::None;
  params.updateFlags = kPathFlags | (avoids ? DT_CROWD_OBSTACLE_AVOIDANCE : 0);
  params.obstacleAvoidanceType = avoids ? static_cast<unsigned char>(static_cast<int>(agent.avoidance()) - 1) : 0;
  params.queryFilterType = static_cast<unsigned char>(filterSlot);
  return params;
}

// Clears the actual velocity as well as the wanted ones, since the crowd would otherwise brake at
// the agent's acceleration and slide on for some frames.
void Stand(dtCrowdAgent& crowdAgent) {
  dtVset(crowdAgent.vel, 0.0f, 0.0f, 0.0f);
  dtVset(crowdAgent.nvel, 0.0f, 0.0f, 0.0f);
  dtVset(crowdAgent.dvel, 0.0f, 0.0f, 0.0f);
  crowdAgent.desiredSpeed = 0.0f;
}

}  // namespace

// Detour allocates the crowd through its own allocator, so it has to be freed by the matching call
// and not by delete.
void NavigationSystem::CrowdDeleter::operator()(dtCrowd* crowd) const { dtFreeCrowd(crowd); }

// The limit applies to crowd slots. Members beyond it may still join the list; they just get no
// crowd seat.
NavigationSystem::NavigationSystem(int maxAgents, float maxAgentRadius)
    : maxAgents_(Mathf::Max(maxAgents, 1)), maxAgentRadius_(Mathf::Max(maxAgentRadius, 0.01f)) {
  members_.reserve(static_cast<std::size_t>(maxAgents_));
}

// Agents may outlive the system. Clearing their back pointer makes a later OnDisable do nothing
// instead of calling into a destroyed object.
NavigationSystem::~NavigationSystem() {
  for (NavMeshAgent* agent : members_) {
    agent->system_ = nullptr;
    agent->member_ = agent->crowdIndex_ = agent->laneIndex_ = -1;
  }
}

// Creates the system on first use, so an agent can be enabled before anything has built a mesh.
NavigationSystem& NavigationSystem::Of(World& world) {
  if (auto* system = world.GetSystem<NavigationSystem>()) return *system;
  return world.AddSystem<NavigationSystem>();
}

// A failed mesh build returns before anything is changed, so the old mesh and its agents carry on.
// After success all seats are dropped and handed out again; hasPath_, destination_ and stopped_
// survive, which lets ResumePath continue each walk on the new mesh.
bool NavigationSystem::Build(const NavMeshLayout& layout, const NavMeshBuildSettings& settings) {
  std::string error;
  std::unique_ptr<NavMesh> built = NavMesh::Build(layout, settings, &error);
  if (!built) {
    Log::Error("Navigation mesh not built: {0}", error);
    return false;
  }
  // Rejoin in slot order, so the agents keep their update order; crowd and
  // lane slots never meet, so their orders may be mixed.
  auto slotOf = [](const NavMeshAgent* agent) {
    // Members without a seat sort last. A crowd agent and a lane walker may share a number, say 3,
    // and then their order in the member list decides.
    if (agent->crowdIndex_ >= 0) return agent->crowdIndex_;
    return agent->laneIndex_ >= 0 ? agent->laneIndex_ : INT_MAX;
  };
  std::sort(members_.begin(), members_.end(), [&](const NavMeshAgent* a, const NavMeshAgent* b) {
    const int slotA = slotOf(a);
    const int slotB = slotOf(b);
    return slotA != slotB ? slotA < slotB : a->member_ < b->member_;
  });
  // Sorting moved the pointers, so member_ must be renumbered, or Leave would take out the wrong
  // entry. The old slots mean nothing to the new crowd.
  for (std::size_t i = 0; i < members_.size(); ++i) {
    members_[i]->member_ = static_cast<int>(i);
    members_[i]->crowdIndex_ = -1;
    members_[i]->laneIndex_ = -1;
  }
  crowdCount_ = 0;
  lanes_.Clear();
  bounds_.minX = layout.minX;
  bounds_.maxX = layout.maxX;
  bounds_.minZ = layout.minZ;
  bounds_.maxZ = layout.maxZ;
  // The field is not rebuilt here but by the first agent to enter the lanes, so a level without
  // lane walkers does not pay for it.
  laneFieldDirty_ = true;
  // The old crowd queries the old mesh, so the mesh goes only after the
  // crowd has been set up again.
  std::swap(mesh_, built);
  const bool crowdReady = InitCrowd();
  built.reset();
  if (!crowdReady) return false;
  // Members are seated in sorted order, and Detour fills the first free slot, which keeps the
  // earlier update order.
  for (NavMeshAgent* agent : members_) EnterCrowd(*agent, true);
  return true;
}

// Reuses the crowd object if there is one; init drops its agents and binds it to the current mesh.
// On failure crowd_ is left null, which the other methods take as having no crowd.
bool NavigationSystem::InitCrowd() {
  if (!crowd_) crowd_.reset(dtAllocCrowd());
  if (!crowd_ || !crowd_->init(maxAgents_, maxAgentRadius_, &mesh_->detourMesh())) {
    Log::Error("Navigation crowd not made for {0} agents", maxAgents_);
    crowd_.reset();
    return false;
  }
  // Masks may have been registered before this crowd existed, so all known ones are applied again
  // to their slots.
  for (int i = 0; i < filterCount_; ++i) crowd_->getEditableFilter(i)->setIncludeFlags(filterMasks_[i]);
  for (int i = 0; i < static_cast<int>(std::size(kAvoidancePresets)); ++i) {
    // Starts from the crowd's own values so that only the bias and the sampling pattern differ
    // from Detour's defaults.
    dtObstacleAvoidanceParams params = *crowd_->getObstacleAvoidanceParams(i);
    params.velBias = 0.5f;
    params.adaptiveDivs = kAvoidancePresets[i].divisions;
    params.adaptiveRings = kAvoidancePresets[i].rings;
    params.adaptiveDepth = kAvoidancePresets[i].depth;
    crowd_->setObstacleAvoidanceParams(i, &params);
  }
  return true;
}

// Gives each distinct area mask one filter slot, shared by the agents using it. Slots are not
// given back, so the table fills with the number of different masks seen, not with the number of
// agents.
int NavigationSystem::FilterSlot(NavAreaMask areas) {
  for (int i = 0; i < filterCount_; ++i) {
    if (filterMasks_[i] == areas) return i;
  }
  if (filterCount_ == kFilterSlots) {
    Log::Warning("Navigation crowd has no filter left for area mask {0}; it walks every area", areas);
    return 0;
  }
  filterMasks_[filterCount_] = areas;
  if (crowd_) crowd_->getEditableFilter(filterCount_)->setIncludeFlags(areas);
  return filterCount_++;
}

// Needs a crowd. It may register the agent's mask as a side effect, which is why it is not const.
const dtQueryFilter& NavigationSystem::Filter(const NavMeshAgent& agent) {
  return *crowd_->getFilter(FilterSlot(agent.areaMask()));
}

// A second call for the same system does nothing, so an agent seated early by a request can go
// through its OnEnable again. stopped_ is left alone and carries over from before.
void NavigationSystem::Join(NavMeshAgent& agent) {
  if (agent.system_ == this) return;
  agent.system_ = this;
  agent.member_ = static_cast<int>(members_.size());
  members_.push_back(&agent);
  agent.hasPath_ = false;
  agent.arrived_ = false;
  agent.destination_ = agent.transform().position();
  agent.writtenPosition_ = agent.destination_;
  // Without a crowd the agent simply waits in the member list until Build seats it.
  if (crowd_) EnterCrowd(agent, true);
}

void NavigationSystem::Leave(NavMeshAgent& agent) {
  if (agent.system_ != this) return;
  if (agent.crowdIndex_ >= 0) {
    crowd_->removeAgent(agent.crowdIndex_);
    --crowdCount_;
  }
  LeaveLanes(agent);
  // Removes in constant time by moving the last member into the gap. With members A, B, C,
  // removing A leaves C, B, and C takes index 0. If the agent is itself the last, the moves change
  // nothing; its own index is cleared only afterwards.
  NavMeshAgent* last = members_.back();
  members_[static_cast<std::size_t>(agent.member_)] = last;
  last->member_ = agent.member_;
  members_.pop_back();
  agent.system_ = nullptr;
  agent.member_ = agent.crowdIndex_ = -1;
  agent.hasPath_ = false;
  agent.arrived_ = false;
}

// Seats an agent at its transform, or leaves it a member without a seat if the mesh is too far or
// the crowd is full. reportFar is false for the per-frame and Warp attempts, to keep them from
// filling the log.
void NavigationSystem::EnterCrowd(NavMeshAgent& agent, bool reportFar) {
  if (agent.walk() == NavWalk::Lanes) {
    EnterLanes(agent, reportFar);
    return;
  }
  const Vector3 from = agent.transform().position();
  agent.writtenPosition_ = from;
  const std::optional<Vector3> spot = mesh_->FindNearestPoint(from, searchExtents_, agent.areaMask());
  if (!spot) {
    if (reportFar) Log::Warning("NavMeshAgent on '{0}' is too far from the navigation mesh", agent.gameObject().name());
    return;
  }
  const float position[3] = {spot->x, spot->y, spot->z};
  const dtCrowdAgentParams params = ParamsOf(agent, FilterSlot(agent.areaMask()));
  const int index = crowd_->addAgent(position, &params);
  if (index < 0) {
    Log::Warning("Navigation crowd full at {0} agents; '{1}' stands still", maxAgents_,
                 agent.gameObject().name());
    return;
  }
  agent.crowdIndex_ = index;
  ++crowdCount_;
  // Detour settles the start on the mesh itself, so the position is read back from the slot and
  // not taken from the spot passed in. The index must be set before this, as CrowdAgent looks it
  // up.
  Place(agent, ToVector(CrowdAgent(agent).npos));
  ResumePath(agent, Position(agent));
}

// Called after seating. With no path the destination becomes the standing point; otherwise it is
// taken onto the current mesh again, and the path is dropped if nothing walkable is near it any
// more.
void NavigationSystem::ResumePath(NavMeshAgent& agent, Vector3 standing) {
  if (!agent.hasPath_) {
    agent.destination_ = standing;
    return;
  }
  const std::optional<Vector3> target = mesh_->FindNearestPoint(agent.destination_, searchExtents_, agent.areaMask());
  agent.hasPath_ = target.has_value();
  if (!target) return;
  agent.destination_ = *target;
  agent.arrived_ = false;
  if (!agent.stopped_) Walk(agent);
}

// Both checks come before the first write, so a refusal leaves the current walk as it was. For a
// stopped agent the destination is stored, and SetStopped(false) starts the walk.
bool NavigationSystem::SetDestination(NavMeshAgent& agent, Vector3 target) {
  if (agent.crowdIndex_ < 0 && agent.laneIndex_ < 0) return false;
  const std::optional<Vector3> spot = mesh_->FindNearestPoint(target, searchExtents_, agent.areaMask());
  if (!spot) return false;
  agent.destination_ = *spot;
  agent.hasPath_ = true;
  agent.arrived_ = false;
  if (!agent.stopped_) Walk(agent);
  return true;
}

// Starts or restarts the walk to destination_, which must already lie on the mesh. With a stopping
// distance of 2 and a target 1.5 away it ends at once.
void NavigationSystem::Walk(NavMeshAgent& agent) {
  if (!IsOnMesh(agent)) return;
  if (Vector3::Distance(Position(agent), agent.destination_) <= ArrivalDistance(agent)) {
    agent.arrived_ = true;
    Halt(agent);
    return;
  }
  if (agent.laneIndex_ >= 0) {
    lanes_.Aim(agent.laneIndex_);
    return;
  }
  const float center[3] = {agent.destination_.x, agent.destination_.y, agent.destination_.z};
  const float extents[3] = {searchExtents_.x, searchExtents_.y, searchExtents_.z};
  dtPolyRef ref = 0;
  float target[3] = {};
  // The crowd wants a polygon reference as well as a point, so the polygon under the destination
  // is looked up here.
  mesh_->detourQuery().findNearestPoly(center, extents, &Filter(agent), &ref, target);
  // A refused request counts as arrived, so the agent stands still and later steps do not wait for
  // a path that will not come.
  if (ref == 0 || !crowd_->requestMoveTarget(agent.crowdIndex_, ref, target)) {
    agent.arrived_ = true;
    Halt(agent);
  }
}

// Stops the motion only and leaves hasPath_ and arrived_ to the caller. Requesting zero velocity
// also replaces the crowd's move target, so the next step does not pull the agent on.
void NavigationSystem::Halt(NavMeshAgent& agent) {
  if (agent.laneIndex_ >= 0) {
    lanes_.Halt(agent.laneIndex_);
    return;
  }
  const float still[3] = {0.0f, 0.0f, 0.0f};
  crowd_->requestMoveVelocity(agent.crowdIndex_, still);
  Stand(EditableCrowdAgent(agent));
}

bool NavigationSystem::Warp(NavMeshAgent& agent, Vector3 position) {
  if (!crowd_) return false;
  if (agent.crowdIndex_ < 0 && agent.laneIndex_ < 0) {
    // EnterCrowd starts from the transform, so the transform is moved first.
    agent.transform().SetPosition(position);
    EnterCrowd(agent, false);
    return agent.crowdIndex_ >= 0 || agent.laneIndex_ >= 0;
  }
  if (agent.laneIndex_ >= 0) {
    const std::optional<Vector3> spot = mesh_->FindNearestPoint(position, searchExtents_, agent.areaMask());
    if (!spot) return false;
    lanes_.Place(agent.laneIndex_, *spot);
    Place(agent, *spot);
    if (agent.hasPath_ && !agent.stopped_) {
      agent.arrived_ = false;
      Walk(agent);
    }
    return true;
  }
  const float center[3] = {position.x, position.y, position.z};
  const float extents[3] = {searchExtents_.x, searchExtents_.y, searchExtents_.z};
  dtPolyRef ref = 0;
  float spot[3] = {};
  mesh_->detourQuery().findNearestPoly(center, extents, &Filter(agent), &ref, spot);
  if (ref == 0) return false;
  // What addAgent does to a fresh slot, done in place so the agent keeps
  // its slot and with it its place in the update order.
  dtCrowdAgent& crowdAgent = EditableCrowdAgent(agent);
  // The old corridor led from the old place. It restarts as the single polygon under the new spot,
  // and the cached walls, neighbours and corners below are dropped for the same reason.
  crowdAgent.corridor.reset(ref, spot);
  crowdAgent.boundary.reset();
  crowdAgent.partial = false;
  crowdAgent.topologyOptTime = 0.0f;
  crowdAgent.targetReplanTime = 0.0f;
  crowdAgent.nneis = 0;
  crowdAgent.ncorners = 0;
  dtVcopy(crowdAgent.npos, spot);
  // Makes an agent whose slot had become invalid count as on the mesh again; Walk would return
  // early otherwise.
  crowdAgent.state = DT_CROWDAGENT_STATE_WALKING;
  Stand(crowdAgent);
  Place(agent, ToVector(spot));
  // Clearing arrived_ lets an agent that had already reached its destination walk back to it after
  // the teleport.
  if (agent.hasPath_ && !agent.stopped_) {
    agent.arrived_ = false;
    Walk(agent);
  }
  return true;
}

void NavigationSystem::SetStopped(NavMeshAgent& agent, bool stopped) {
  agent.stopped_ = stopped;
  if (!IsOnMesh(agent)) return;
  if (stopped) {
    // The path flags stay as they are, which is what allows the walk to go on later. An agent that
    // had arrived is not sent off again.
    Halt(agent);
  } else if (agent.hasPath_ && !agent.arrived_) {
    Walk(agent);
  }
}

void NavigationSystem::ResetPath(NavMeshAgent& agent) {
  agent.hasPath_ = false;
  agent.arrived_ = false;
  if (agent.crowdIndex_ >= 0 || agent.laneIndex_ >= 0) Halt(agent);
}

void NavigationSystem::PushParameters(const NavMeshAgent& agent) {
  // An agent waiting for a crowd slot needs no update, as EnterCrowd reads its settings when it is
  // seated.
  if (agent.crowdIndex_ < 0) return;
  const dtCrowdAgentParams params = ParamsOf(agent, FilterSlot(agent.areaMask()));
  crowd_->updateAgentParameters(agent.crowdIndex_, &params);
}

// Adds up the known corners while a crowd path is valid. From (0,0,0) with corners (0,0,3) and
// (4,0,3) and the destination (4,0,8) beyond them, it gives 3 + 4 + 5 = 12. Until the path is
// found, or once the walk is halted, the straight distance is used.
float NavigationSystem::RemainingDistance(const NavMeshAgent& agent) const {
  if (agent.hasPath_ && agent.laneIndex_ >= 0) {
    if (agent.arrived_ || agent.stopped_) return Vector3::Distance(lanes_.Position(agent.laneIndex_), agent.destination_);
    return lanes_.RemainingDistance(agent.laneIndex_);
  }
  if (!agent.hasPath_ || agent.crowdIndex_ < 0) return 0.0f;
  const dtCrowdAgent& crowdAgent = CrowdAgent(agent);
  const Vector3 position = ToVector(crowdAgent.npos);
  const bool walking = !agent.arrived_ && !agent.stopped_ &&
                       crowdAgent.targetState == DT_CROWDAGENT_TARGET_VALID && crowdAgent.ncorners > 0;
  if (!walking) return Vector3::Distance(position, agent.destination_);
  float distance = 0.0f;
  Vector3 from = position;
  for (int i = 0; i < crowdAgent.ncorners; ++i) {
    const Vector3 corner = ToVector(&crowdAgent.cornerVerts[i * 3]);
    distance += Vector3::Distance(from, corner);
    from = corner;
  }
  // Only the next few corners are known; the rest is taken as straight.
  if ((crowdAgent.cornerFlags[crowdAgent.ncorners - 1] & DT_STRAIGHTPATH_END) == 0) {
    distance += Vector3::Distance(from, agent.destination_);
  }
  return distance;
}

Vector3 NavigationSystem::Velocity(const NavMeshAgent& agent) const {
  if (agent.laneIndex_ >= 0) return lanes_.Velocity(agent.laneIndex_);
  return agent.crowdIndex_ < 0 ? Vector3::zero() : ToVector(CrowdAgent(agent).vel);
}

Vector3 NavigationSystem::Position(const NavMeshAgent& agent) const {
  if (agent.laneIndex_ >= 0) return lanes_.Position(agent.laneIndex_);
  return agent.crowdIndex_ < 0 ? agent.transform().position() : ToVector(CrowdAgent(agent).npos);
}

// A crowd slot alone is not enough: Detour marks an agent invalid when it can no longer place it
// on the mesh.
bool NavigationSystem::IsOnMesh(const NavMeshAgent& agent) const {
  if (agent.laneIndex_ >= 0) return true;
  return agent.crowdIndex_ >= 0 && CrowdAgent(agent).state != DT_CROWDAGENT_STATE_INVALID;
}

void NavigationSystem::Place(NavMeshAgent& agent, Vector3 position) {
  Transform& transform = agent.transform();
  transform.SetPosition(position);
  // Read back from the transform, so that any rounding in setting it is not taken for a move by
  // script in the next step.
  agent.writtenPosition_ = transform.position();
}

void NavigationSystem::AfterLateUpdate(float deltaTime) {
  if (!crowd_) return;
  // Transforms moved by script since the last step take their agents along.
  for (std::size_t i = 0; i < members_.size(); ++i) {
    NavMeshAgent& agent = *members_[i];
    const Vector3 now = agent.transform().position();
    // The limit is a squared length, so moves of up to 0.001 units are ignored.
    if ((now - agent.writtenPosition_).sqrMagnitude() <= kMovedSqr) continue;
    const bool seated = agent.crowdIndex_ >= 0 || agent.laneIndex_ >= 0;
    if (seated && !Warp(agent, now)) {
      // Too far from the mesh: the script has the object until it comes back.
      if (agent.crowdIndex_ >= 0) {
        crowd_->removeAgent(agent.crowdIndex_);
        agent.crowdIndex_ = -1;
        --crowdCount_;
      }
      LeaveLanes(agent);
      // Remembering the failed position means the next attempt waits until the script moves the
      // object again. hasPath_ is kept, so the walk resumes on return.
      agent.writtenPosition_ = now;
    } else if (!seated) {
      EnterCrowd(agent, false);
    }
  }
  // Comes after the loop above, so teleports take effect even in a frame in which no time passes.
  if (deltaTime <= 0.0f) return;
  lanes_.Step(deltaTime);
  // An empty crowd still walks all its slots.
  if (crowdCount_ == 0) return;
  crowd_->update(deltaTime, nullptr);
  for (std::size_t i = 0; i < members_.size(); ++i) FollowCrowd(*members_[i], deltaTime);
}

void NavigationSystem::SetLaneGoal(const LaneGoal& goal) {
  // With no lane walkers the rebuild is left to the next one that enters; those already walking
  // need the new field at once.
  laneGoal_ = goal;
  laneFieldDirty_ = true;
  if (lanes_.count() > 0) BuildLaneField();
}

void NavigationSystem::BuildLaneField() {
  laneFieldDirty_ = false;
  if (!mesh_) return;
  // Without a goal the field still keeps walkers on the mesh; no cell
  // reaches a line at infinity, so they walk straight for their destinations.
  LaneGoal goal;
  goal.goalZ = -std::numeric_limits<float>::infinity();
  lanes_.field().Build(*mesh_, bounds_.minX, bounds_.maxX, bounds_.minZ, bounds_.maxZ, laneGoal_.value_or(goal));
  // Walkers already under way were aimed by the old field, so they are aimed again.
  for (int slot = 0; slot < lanes_.count(); ++slot) lanes_.Aim(slot);
}

void NavigationSystem::EnterLanes(NavMeshAgent& agent, bool reportFar) {
  const Vector3 from = agent.transform().position();
  agent.writtenPosition_ = from;
  const std::optional<Vector3> spot = mesh_->FindNearestPoint(from, searchExtents_, agent.areaMask());
  if (!spot) {
    if (reportFar) Log::Warning("NavMeshAgent on '{0}' is too far from the navigation mesh", agent.gameObject().name());
    return;
  }
  if (laneFieldDirty_) BuildLaneField();
  // The slot must be stored before ResumePath, because Walk finds the agent's position and its
  // kind of seat through it.
  agent.laneIndex_ = lanes_.Join(agent, *spot);
  Place(agent, *spot);
  ResumePath(agent, *spot);
}

void NavigationSystem::LeaveLanes(NavMeshAgent& agent) {
  if (agent.laneIndex_ < 0) return;
  lanes_.Leave(agent.laneIndex_);
  agent.laneIndex_ = -1;
}

// Ends the walk on arrival or when the path search failed, then copies the crowd's result to the
// transform. Lane walkers and unseated members have no crowd slot and are skipped.
void NavigationSystem::FollowCrowd(NavMeshAgent& agent, float deltaTime) {
  if (agent.crowdIndex_ < 0) return;
  const dtCrowdAgent& crowdAgent = CrowdAgent(agent);
  if (agent.hasPath_ && !agent.arrived_ && !agent.stopped_) {
    const bool failed = crowdAgent.targetState == DT_CROWDAGENT_TARGET_FAILED;
    const bool there = crowdAgent.targetState == DT_CROWDAGENT_TARGET_VALID &&
                       RemainingDistance(agent) <= ArrivalDistance(agent);
    if (failed || there) {
      agent.arrived_ = true;
      Halt(agent);
    }
  }
  Transform& transform = agent.transform();
  const Vector3 position = ToVector(crowdAgent.npos);
  // Read after a possible Halt, so an agent that has just arrived has zero velocity and keeps its
  // facing. Leaving out the vertical part keeps it upright on slopes.
  const Vector3 heading{crowdAgent.vel[0], 0.0f, crowdAgent.vel[2]};
  if (heading.sqrMagnitude() > kTurnSpeedSqr && agent.angularSpeed() > 0.0f) {
    // At 120 degrees per second and a step of 1/60 second, it turns at most 2 degrees.
    const Quaternion turned = Quaternion::RotateTowards(transform.rotation(), Quaternion::LookRotation(heading),
                                                        agent.angularSpeed() * deltaTime);
    transform.SetPositionAndRotation(position, turned);
  } else {
    transform.SetPosition(position);
  }
  agent.writtenPosition_ = transform.position();
}

// The agent must hold a crowd slot: Detour returns null for an index out of range, and the result
// is dereferenced. The same goes for the editable form below.
const dtCrowdAgent& NavigationSystem::CrowdAgent(const NavMeshAgent& agent) const {
  return *crowd_->getEditableAgent(agent.crowdIndex_);
}

dtCrowdAgent& NavigationSystem::EditableCrowdAgent(const NavMeshAgent& agent) {
  return *crowd_->getEditableAgent(agent.crowdIndex_);
}

}  // namespace platform
