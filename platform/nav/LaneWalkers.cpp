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
  order_.reserve(room);
  bucketOf_.reserve(room);
  std::size_t buckets = 1;
  while (buckets < room * 2) buckets <<= 1;
  bucketStart_.reserve(buckets + 1);
}

int LaneWalkers::Join(NavMeshAgent& agent, Vector3 position) {
  Walker walker;
  walker.agent = &agent;
  walker.position = position;
  walkers_.push_back(walker);
  return count() - 1;
}

void LaneWalkers::Leave(int slot) {
  // Shifting keeps the walkers in the order they joined.
  walkers_.erase(walkers_.begin() + slot);
  for (std::size_t i = static_cast<std::size_t>(slot); i < walkers_.size(); ++i) {
    walkers_[i].agent->laneIndex_ = static_cast<int>(i);
  }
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

int LaneWalkers::CellOf(float value) const { return static_cast<int>(std::floor(value / gridCell_)); }

std::uint32_t LaneWalkers::Bucket(int cellX, int cellZ) const {
  const auto hash = static_cast<std::uint32_t>(cellX) * 73856093u ^ static_cast<std::uint32_t>(cellZ) * 19349663u;
  return hash & bucketMask_;
}

void LaneWalkers::FillGrid() {
  float widest = 0.0f;
  for (const Walker& walker : walkers_) widest = Mathf::Max(widest, walker.agent->radius());
  // Bodies that touch are never more than one cell apart.
  gridCell_ = Mathf::Max(widest * 2.0f, 0.5f);
  std::size_t buckets = 1;
  while (buckets < walkers_.size() * 2) buckets <<= 1;
  bucketMask_ = static_cast<std::uint32_t>(buckets - 1);
  bucketStart_.assign(buckets + 1, 0);
  bucketOf_.resize(walkers_.size());
  for (std::size_t i = 0; i < walkers_.size(); ++i) {
    const Vector3 p = walkers_[i].position;
    bucketOf_[i] = Bucket(CellOf(p.x), CellOf(p.z));
    ++bucketStart_[bucketOf_[i] + 1];
  }
  for (std::size_t b = 0; b < buckets; ++b) bucketStart_[b + 1] += bucketStart_[b];
  // Each run is filled from its end down, in reverse slot order, so a run
  // lists its walkers in slot order; that leaves every run's start one
  // entry up, and the starts are moved back down.
  order_.resize(walkers_.size());
  for (std::size_t i = walkers_.size(); i-- > 0;) {
    order_[static_cast<std::size_t>(--bucketStart_[bucketOf_[i] + 1])] = static_cast<int>(i);
  }
  for (std::size_t b = 0; b < buckets; ++b) bucketStart_[b] = bucketStart_[b + 1];
  bucketStart_[buckets] = static_cast<int>(walkers_.size());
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
  const int cellX = CellOf(point.x);
  const int cellZ = CellOf(point.z);
  for (int dz = -1; dz <= 1; ++dz) {
    for (int dx = -1; dx <= 1; ++dx) {
      const std::uint32_t bucket = Bucket(cellX + dx, cellZ + dz);
      for (int k = bucketStart_[bucket]; k < bucketStart_[bucket + 1]; ++k) {
        const int other = order_[static_cast<std::size_t>(k)];
        if (other == slot || other == ignored) continue;
        const Walker& body = walkers_[static_cast<std::size_t>(other)];
        const float reach = radius + body.agent->radius();
        if (Flat(body.position - point).sqrMagnitude() < reach * reach) return false;
      }
    }
  }
  return true;
}

// The velocity the walker wants this frame, and in `push` how far its
// overlaps move it.
Vector3 LaneWalkers::Steer(int slot, Vector3 heading, float speed, Vector3& push) {
  Walker& walker = walkers_[static_cast<std::size_t>(slot)];
  const float radius = walker.agent->radius();
  const Vector3 own = walker.position;
  const float lookAhead = speed * kLookAheadSeconds;
  Ahead ahead;
  const int cellX = CellOf(own.x);
  const int cellZ = CellOf(own.z);
  for (int dz = -1; dz <= 1; ++dz) {
    for (int dx = -1; dx <= 1; ++dx) {
      const std::uint32_t bucket = Bucket(cellX + dx, cellZ + dz);
      for (int k = bucketStart_[bucket]; k < bucketStart_[bucket + 1]; ++k) {
        const int other = order_[static_cast<std::size_t>(k)];
        if (other == slot) continue;
        const Walker& body = walkers_[static_cast<std::size_t>(other)];
        const Vector3 offset = Flat(body.position - own);
        const float reach = radius + body.agent->radius();
        const float sqr = offset.sqrMagnitude();
        if (sqr < reach * reach) {
          const float distance = std::sqrt(sqr);
          // Bodies on one spot part along a direction of their slots.
          const Vector3 away = distance > 1e-5f ? offset / distance
                                                : (slot < other ? Vector3{1.0f, 0.0f, 0.0f} : Vector3{-1.0f, 0.0f, 0.0f});
          push = push - away * ((reach - distance) * 0.5f);
        }
        if (speed <= 0.0f) continue;
        const float along = Vector3::Dot(offset, heading);
        const float lateral = Vector3::Dot(offset, Left(heading));
        if (along <= 0.0f || along > reach + lookAhead || std::abs(lateral) >= reach * kLaneShare) continue;
        if (ahead.slot >= 0 && along >= ahead.distance) continue;
        ahead = {other, along, lateral, Vector3::Dot(body.velocity, heading)};
      }
    }
  }
  push = Limit(push, radius * kMaxPushShare);
  if (speed <= 0.0f) return Vector3::zero();
  if (ahead.slot < 0) {
    walker.side = 0.0f;
    return heading * speed;
  }
  const float otherRadius = walkers_[static_cast<std::size_t>(ahead.slot)].agent->radius();
  const float reach = radius + otherRadius;
  // A slower body is passed, a standing one too: that is how the rows at
  // the wall fill their gaps.
  if (ahead.speed < speed * kSlowerShare) {
    // Past it on the side away from it, keeping the side once chosen.
    float side = walker.side;
    if (side == 0.0f) side = ahead.lateral > 0.0f ? -1.0f : ahead.lateral < 0.0f ? 1.0f : (slot % 2 == 0 ? 1.0f : -1.0f);
    for (int attempt = 0; attempt < 2; ++attempt) {
      const Vector3 beside = own + Left(heading) * (side * reach) + heading * (radius * 0.5f);
      if (RoomAt(slot, ahead.slot, beside, radius * kSqueeze)) {
        walker.side = side;
        return (heading + Left(heading) * (side * kSidestep)).normalized() * speed;
      }
      side = -side;
    }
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
    Vector3 next = Constrain(walker.position, walker.position + walker.velocity * deltaTime);
    next = Constrain(next, next + push);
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
