#include "platform/nav/LaneWalkers.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Mathf.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavMeshAgent.h"

namespace platform {

namespace {

// As the crowd: this close counts as there even without a stopping distance.
constexpr float kArrivalTolerance = 0.05f;
constexpr float kTurnSpeedSqr = 1e-4f;
// Seconds between two looks for a straight way while walking round.
constexpr float kRecheckSeconds = 0.25f;
// A body ahead is in the lane when its centre is nearer the walker's line
// than this share of their radii together.
constexpr float kLaneShare = 0.9f;
// How far ahead, in seconds of walking, a walker reacts to a body.
constexpr float kLookAheadSeconds = 0.5f;
// A body ahead slower than this share of the walker's speed is passed.
constexpr float kSlowerShare = 0.8f;
// A walker squeezes into a gap this share of its width; the pushes make
// the rest of the room.
constexpr float kSqueeze = 0.6f;
// How far aside a passing walker steers, against 1 straight on.
constexpr float kSidestep = 0.6f;
// Overlaps are undone at most this share of a radius per frame, so a heap
// of bodies spawned on one spot spreads out instead of bursting.
constexpr float kMaxPushShare = 0.5f;

// The grid has at most this many cells per walker (and a few to spare);
// walkers spread wider than that get coarser cells.
constexpr std::size_t kCellsPerWalker = 16;
constexpr std::size_t kSpareCells = 64;
// Frames a queued walker waits before it looks for room beside again.
constexpr int kRoomWaitFrames = 4;

float ArrivalDistance(const NavMeshAgent& agent) { return Mathf::Max(agent.stoppingDistance(), kArrivalTolerance); }

Vector3 Flat(Vector3 v) { return {v.x, 0.0f, v.z}; }

// The left-hand perpendicular of a heading on the ground.
Vector3 Left(Vector3 heading) { return {-heading.z, 0.0f, heading.x}; }

Vector3 Limit(Vector3 v, float length) {
  const float sqr = v.sqrMagnitude();
  if (sqr <= length * length || sqr <= 0.0f) return v;
  return v * (length / std::sqrt(sqr));
}

}  // namespace

LaneWalkers::LaneWalkers(int reserved) {
  const std::size_t room = static_cast<std::size_t>(Mathf::Max(reserved, 1));
  walkers_.reserve(room);
  bodies_.reserve(room);
  cellOf_.reserve(room);
  cellStart_.reserve(room * kCellsPerWalker + kSpareCells + 1);
}

int LaneWalkers::Join(NavMeshAgent& agent, Vector3 position) {
  Walker walker;
  walker.agent = &agent;
  walker.position = position;
  walkers_.push_back(walker);
  return count() - 1;
}

void LaneWalkers::Leave(int slot) {
  const std::size_t freed = static_cast<std::size_t>(slot);
  if (freed + 1 != walkers_.size()) {
    walkers_[freed] = walkers_.back();
    walkers_[freed].agent->laneIndex_ = slot;
  }
  walkers_.pop_back();
}

void LaneWalkers::Place(int slot, Vector3 position) {
  Walker& walker = walkers_[static_cast<std::size_t>(slot)];
  walker.position = position;
  walker.velocity = Vector3::zero();
  walker.side = 0.0f;
  Aim(slot);
}

void LaneWalkers::Aim(int slot) {
  Walker& walker = walkers_[static_cast<std::size_t>(slot)];
  walker.direct = !field_.built() || field_.Clear(walker.position, walker.agent->destination_);
  walker.recheck = kRecheckSeconds;
}

void LaneWalkers::Halt(int slot) {
  Walker& walker = walkers_[static_cast<std::size_t>(slot)];
  walker.velocity = Vector3::zero();
  walker.side = 0.0f;
}

float LaneWalkers::RemainingDistance(int slot) const {
  const Walker& walker = walkers_[static_cast<std::size_t>(slot)];
  const float straight = Vector3::Distance(walker.position, walker.agent->destination_);
  if (walker.direct || !field_.built()) return straight;
  return Mathf::Max(straight, field_.DistanceAt(walker.position.x, walker.position.z));
}

bool LaneWalkers::Walking(const Walker& walker) const {
  const NavMeshAgent& agent = *walker.agent;
  return agent.hasPath_ && !agent.arrived_ && !agent.stopped_ && agent.speed() > 0.0f;
}

int LaneWalkers::CellX(float x) const {
  const float cell = std::floor((x - gridMinX_) / gridCell_);
  return cell <= 0.0f ? 0 : cell >= static_cast<float>(gridWidth_ - 1) ? gridWidth_ - 1 : static_cast<int>(cell);
}

int LaneWalkers::CellZ(float z) const {
  const float cell = std::floor((z - gridMinZ_) / gridCell_);
  return cell <= 0.0f ? 0 : cell >= static_cast<float>(gridDepth_ - 1) ? gridDepth_ - 1 : static_cast<int>(cell);
}

LaneWalkers::Window LaneWalkers::Around(float x, float z) const {
  const int cellX = CellX(x);
  const int cellZ = CellZ(z);
  return {Mathf::Max(cellX - 1, 0), Mathf::Min(cellX + 1, gridWidth_ - 1), Mathf::Max(cellZ - 1, 0),
          Mathf::Min(cellZ + 1, gridDepth_ - 1)};
}

void LaneWalkers::FillGrid() {
  float widest = 0.0f;
  float minX = walkers_.front().position.x;
  float maxX = minX;
  float minZ = walkers_.front().position.z;
  float maxZ = minZ;
  for (Walker& walker : walkers_) {
    walker.radius = walker.agent->radius();
    widest = Mathf::Max(widest, walker.radius);
    minX = Mathf::Min(minX, walker.position.x);
    maxX = Mathf::Max(maxX, walker.position.x);
    minZ = Mathf::Min(minZ, walker.position.z);
    maxZ = Mathf::Max(maxZ, walker.position.z);
  }
  // Bodies that touch are never more than one cell apart.
  gridCell_ = Mathf::Max(widest * 2.0f, 0.5f);
  const std::size_t most = walkers_.size() * kCellsPerWalker + kSpareCells;
  for (;;) {
    gridWidth_ = static_cast<int>((maxX - minX) / gridCell_) + 1;
    gridDepth_ = static_cast<int>((maxZ - minZ) / gridCell_) + 1;
    if (static_cast<std::size_t>(gridWidth_) * static_cast<std::size_t>(gridDepth_) <= most) break;
    gridCell_ *= 2.0f;
  }
  gridMinX_ = minX;
  gridMinZ_ = minZ;
  const std::size_t cells = static_cast<std::size_t>(gridWidth_) * static_cast<std::size_t>(gridDepth_);
  cellStart_.assign(cells + 1, 0);
  cellOf_.resize(walkers_.size());
  for (std::size_t i = 0; i < walkers_.size(); ++i) {
    const Vector3 p = walkers_[i].position;
    cellOf_[i] = CellZ(p.z) * gridWidth_ + CellX(p.x);
    ++cellStart_[static_cast<std::size_t>(cellOf_[i]) + 1];
  }
  for (std::size_t c = 0; c < cells; ++c) cellStart_[c + 1] += cellStart_[c];
  // Each run is filled from its end down, in reverse slot order, so a run
  // lists its walkers in slot order; that leaves every run's start one
  // entry up, and the starts are moved back down.
  bodies_.resize(walkers_.size());
  for (std::size_t i = walkers_.size(); i-- > 0;) {
    const Walker& walker = walkers_[i];
    const int at = --cellStart_[static_cast<std::size_t>(cellOf_[i]) + 1];
    bodies_[static_cast<std::size_t>(at)] = {walker.position.x, walker.position.z, walker.radius,
                                             walker.velocity.x,  walker.velocity.z,  static_cast<int>(i)};
  }
  for (std::size_t c = 0; c < cells; ++c) cellStart_[c] = cellStart_[c + 1];
  cellStart_[cells] = static_cast<int>(walkers_.size());
}

Vector3 LaneWalkers::Heading(Walker& walker, float deltaTime) {
  const Vector3 toGoal = Flat(walker.agent->destination_ - walker.position);
  if (!walker.direct) {
    walker.recheck -= deltaTime;
    if (walker.recheck <= 0.0f) {
      walker.recheck = kRecheckSeconds;
      walker.direct = field_.Clear(walker.position, walker.agent->destination_);
    }
  }
  if (!walker.direct) {
    const Vector3 flow = field_.DirectionAt(walker.position.x, walker.position.z);
    if (flow.sqrMagnitude() > 0.0f) return flow;
  }
  const float length = toGoal.magnitude();
  return length > 1e-6f ? toGoal / length : Vector3::zero();
}

bool LaneWalkers::RoomAt(int slot, int ignored, Vector3 point, float radius) const {
  if (field_.built() && !field_.Walkable(point.x, point.z)) return false;
  const Window window = Around(point.x, point.z);
  for (int cz = window.minZ; cz <= window.maxZ; ++cz) {
    const int row = cz * gridWidth_;
    const int first = cellStart_[static_cast<std::size_t>(row + window.minX)];
    const int last = cellStart_[static_cast<std::size_t>(row + window.maxX + 1)];
    for (int k = first; k < last; ++k) {
      const Body& body = bodies_[static_cast<std::size_t>(k)];
      if (body.slot == slot || body.slot == ignored) continue;
      const float reach = radius + body.radius;
      const float dx = body.x - point.x;
      const float dz = body.z - point.z;
      if (dx * dx + dz * dz < reach * reach) return false;
    }
  }
  return true;
}

// The velocity the walker wants this frame, and in `push` how far its
// overlaps move it.
Vector3 LaneWalkers::Steer(int slot, Vector3 heading, float speed, Vector3& push) {
  Walker& walker = walkers_[static_cast<std::size_t>(slot)];
  const float radius = walker.radius;
  const Vector3 own = walker.position;
  const float lookAhead = speed * kLookAheadSeconds;
  Ahead ahead;
  const Vector3 left = Left(heading);
  const Window window = Around(own.x, own.z);
  // A row's cells lie side by side in the sorted bodies, so a row of the
  // window is one run.
  for (int cz = window.minZ; cz <= window.maxZ; ++cz) {
    const int row = cz * gridWidth_;
    const int first = cellStart_[static_cast<std::size_t>(row + window.minX)];
    const int last = cellStart_[static_cast<std::size_t>(row + window.maxX + 1)];
    for (int k = first; k < last; ++k) {
      const Body& body = bodies_[static_cast<std::size_t>(k)];
      if (body.slot == slot) continue;
      const Vector3 offset{body.x - own.x, 0.0f, body.z - own.z};
      const float reach = radius + body.radius;
      const float sqr = offset.sqrMagnitude();
      if (sqr < reach * reach) {
        const float distance = std::sqrt(sqr);
        // Bodies on one spot part along a direction of their slots.
        const Vector3 away = distance > 1e-5f ? offset / distance
                                              : (slot < body.slot ? Vector3{1.0f, 0.0f, 0.0f} : Vector3{-1.0f, 0.0f, 0.0f});
        push = push - away * ((reach - distance) * 0.5f);
      }
      if (speed <= 0.0f) continue;
      const float along = Vector3::Dot(offset, heading);
      if (along <= 0.0f || along > reach + lookAhead) continue;
      const float lateral = Vector3::Dot(offset, left);
      if (std::abs(lateral) >= reach * kLaneShare) continue;
      if (ahead.slot >= 0 && along >= ahead.distance) continue;
      ahead = {body.slot, along, lateral, body.velocityX * heading.x + body.velocityZ * heading.z};
    }
  }
  push = Limit(push, radius * kMaxPushShare);
  if (speed <= 0.0f) return Vector3::zero();
  if (ahead.slot < 0) {
    walker.side = 0.0f;
    return heading * speed;
  }
  const float reach = radius + walkers_[static_cast<std::size_t>(ahead.slot)].radius;
  // A slower body is passed, a standing one too: that is how the rows at
  // the wall fill their gaps. A walker that found no room waits a few
  // frames before it looks again.
  if (ahead.speed < speed * kSlowerShare && --walker.roomWait <= 0) {
    // Past it on the side away from it, keeping the side once chosen.
    float side = walker.side;
    if (side == 0.0f) side = ahead.lateral > 0.0f ? -1.0f : ahead.lateral < 0.0f ? 1.0f : (slot % 2 == 0 ? 1.0f : -1.0f);
    for (int attempt = 0; attempt < 2; ++attempt) {
      const Vector3 beside = own + left * (side * reach) + heading * (radius * 0.5f);
      if (RoomAt(slot, ahead.slot, beside, radius * kSqueeze)) {
        walker.side = side;
        return (heading + left * (side * kSidestep)).normalized() * speed;
      }
      side = -side;
    }
    walker.roomWait = kRoomWaitFrames;
  }
  walker.side = 0.0f;
  // Behind it: closing the gap, then at its pace (standing if it stands).
  const float gap = ahead.distance - reach;
  const float pace = Mathf::Clamp(ahead.speed, 0.0f, speed);
  if (gap <= 0.02f) return heading * pace;
  return heading * Mathf::Min(speed, pace + gap / kLookAheadSeconds);
}

Vector3 LaneWalkers::Constrain(Vector3 from, Vector3 to) const {
  if (!field_.built() || field_.Walkable(to.x, to.z)) return to;
  // Off its own ground already: let it come back by any way.
  if (!field_.Walkable(from.x, from.z)) return to;
  if (field_.Walkable(to.x, from.z)) return {to.x, to.y, from.z};
  if (field_.Walkable(from.x, to.z)) return {from.x, to.y, to.z};
  return from;
}

void LaneWalkers::Step(float deltaTime) {
  if (walkers_.empty()) return;
  FillGrid();
  for (std::size_t i = 0; i < walkers_.size(); ++i) {
    Walker& walker = walkers_[i];
    NavMeshAgent& agent = *walker.agent;
    const bool walking = Walking(walker);
    const Vector3 heading = walking ? Heading(walker, deltaTime) : Vector3::zero();
    const float speed = walking && heading.sqrMagnitude() > 0.0f ? agent.speed() : 0.0f;
    Vector3 push = Vector3::zero();
    const Vector3 wanted = Steer(static_cast<int>(i), heading, speed, push);
    walker.velocity = walker.velocity + Limit(wanted - walker.velocity, agent.acceleration() * deltaTime);
    if (!walking) walker.velocity = Vector3::zero();
    const Vector3 move = walker.velocity * deltaTime + push;
    // Standing untouched: nothing to move or write.
    if (move.sqrMagnitude() == 0.0f) continue;
    Vector3 next = Constrain(walker.position, walker.position + move);
    next.y = field_.built() ? field_.HeightAt(next.x, next.z) : next.y;
    walker.position = next;
    if (walking && RemainingDistance(static_cast<int>(i)) <= ArrivalDistance(agent)) {
      agent.arrived_ = true;
      Halt(static_cast<int>(i));
    }
    WriteBack(walker, deltaTime);
  }
}

void LaneWalkers::WriteBack(Walker& walker, float deltaTime) {
  NavMeshAgent& agent = *walker.agent;
  Transform& transform = agent.transform();
  const Vector3 heading = Flat(walker.velocity);
  if (heading.sqrMagnitude() > kTurnSpeedSqr && agent.angularSpeed() > 0.0f) {
    const Quaternion turned = Quaternion::RotateTowards(transform.rotation(), Quaternion::LookRotation(heading),
                                                        agent.angularSpeed() * deltaTime);
    transform.SetPositionAndRotation(walker.position, turned);
  } else {
    transform.SetPosition(walker.position);
  }
  agent.writtenPosition_ = transform.position();
}

}  // namespace platform
