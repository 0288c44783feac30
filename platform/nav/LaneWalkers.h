#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Vector3.h"
#include "platform/nav/LaneFlowField.h"

namespace platform {

class NavMesh;
class NavMeshAgent;

// The agents that walk lanes (NavWalk::Lanes) instead of a seat in the
// Detour crowd: a crowd of thousands that all head for one goal line. Each
// frame every walker
// - heads straight for its destination while the way there is clear on the
//   flow field, else follows the field's direction round the obstacles;
// - finds its neighbours in a grid of buckets over the walkers, rebuilt
//   each frame;
// - is pushed apart from every body it overlaps, half each;
// - seeing a slower body ahead in its lane, steps sideways past it where
//   there is room, else keeps behind it at its pace;
// - stops once its destination is within its stopping distance.
// Walkers are stepped in slot order; a leaver's slot goes to the last
// walker, so the same joins and leaves give the same walk on every run. Stepping allocates nothing once the walkers fit
// the room reserved.
class LaneWalkers {
 public:
  explicit LaneWalkers(int reserved);

  LaneFlowField& field() { return field_; }
  const LaneFlowField& field() const { return field_; }
  int count() const { return static_cast<int>(walkers_.size()); }

  // Seats the agent at `position` (on the mesh) and returns its slot.
  int Join(NavMeshAgent& agent, Vector3 position);
  // The last walker takes the freed slot.
  void Leave(int slot);
  void Clear() { walkers_.clear(); }
  void Place(int slot, Vector3 position);
  // A new destination: decides whether the walk there is straight.
  void Aim(int slot);
  void Halt(int slot);

  Vector3 Position(int slot) const { return walkers_[static_cast<std::size_t>(slot)].position; }
  Vector3 Velocity(int slot) const { return walkers_[static_cast<std::size_t>(slot)].velocity; }
  float RemainingDistance(int slot) const;

  // Moves every walker one frame, writes their transforms and marks the
  // ones that arrived.
  void Step(float deltaTime);

 private:
  struct Walker {
    NavMeshAgent* agent = nullptr;
    Vector3 position;
    Vector3 velocity;
    // The agent's, read once a frame.
    float radius = 0.0f;
    // Seconds until a walker round an obstacle looks again whether its
    // destination is in a straight line.
    float recheck = 0.0f;
    // -1 or +1 while stepping past a slower body, else 0.
    float side = 0.0f;
    // Frames until a walker queued behind a slower body looks for room
    // beside it again.
    int roomWait = 0;
    bool direct = false;
  };
  // A walker as its neighbours see it this frame, kept in grid order so a
  // neighbour search reads one run of memory.
  struct Body {
    float x;
    float z;
    float radius;
    float velocityX;
    float velocityZ;
    int slot;
  };
  // What a walker sees ahead in its lane.
  struct Ahead {
    int slot = -1;
    float distance = 0.0f;
    float lateral = 0.0f;
    float speed = 0.0f;
  };
  // The grid cells around a point, clamped to the grid.
  struct Window {
    int minX;
    int maxX;
    int minZ;
    int maxZ;
  };

  void FillGrid();
  Window Around(float x, float z) const;
  int CellX(float x) const;
  int CellZ(float z) const;
  bool Walking(const Walker& walker) const;
  Vector3 Heading(Walker& walker, float deltaTime);
  Vector3 Steer(int slot, Vector3 heading, float speed, Vector3& push);
  bool RoomAt(int slot, int ignored, Vector3 point, float radius) const;
  Vector3 Constrain(Vector3 from, Vector3 to) const;
  void WriteBack(Walker& walker, float deltaTime);

  LaneFlowField field_;
  std::vector<Walker> walkers_;
  // The neighbour grid, rebuilt each frame over the walkers' bounds: the
  // bodies sorted by cell, and where each cell's run starts (one more entry
  // than cells).
  std::vector<Body> bodies_;
  std::vector<int> cellStart_;
  std::vector<int> cellOf_;
  float gridCell_ = 1.0f;
  float gridMinX_ = 0.0f;
  float gridMinZ_ = 0.0f;
  int gridWidth_ = 1;
  int gridDepth_ = 1;
};

}  // namespace platform
