#pragma once

// The yardstick the zombies' walk is measured against: a Detour crowd as it
// comes, every agent a full agent with the settings of Detour's own demo
// (anticipated turns, visibility and topology optimisation, obstacle
// avoidance at its "good" level, separation), each walking to its own x on
// a goal line. Header-only, for the benchmarks that compare with it.
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <memory>

#include "platform/core/Random.h"
#include "platform/nav/NavMesh.h"

namespace bench {

class DefaultCrowd {
 public:
  static constexpr float kRadius = 0.4f;

  // `agents` placed at random over [minX, maxX] x [minZ, maxZ], walking to
  // z = goalZ at their own x.
  DefaultCrowd(const platform::NavMesh& mesh, int agents, float minX, float maxX, float minZ, float maxZ, float goalZ)
      : crowd_(dtAllocCrowd(), &dtFreeCrowd) {
    if (!crowd_->init(agents, kRadius, &mesh.detourMesh())) return;
    const dtQueryFilter* filter = crowd_->getFilter(0);
    const float extents[3] = {2.0f, 2.0f, 2.0f};
    for (int i = 0; i < agents; ++i) {
      const float x = platform::Random::Range(minX, maxX);
      const float z = platform::Random::Range(minZ, maxZ);
      const float at[3] = {x, 0.0f, z};
      dtCrowdAgentParams params{};
      params.radius = kRadius;
      params.height = 2.0f;
      params.maxAcceleration = 8.0f;
      params.maxSpeed = 3.5f;
      params.collisionQueryRange = kRadius * 12.0f;
      params.pathOptimizationRange = kRadius * 30.0f;
      params.separationWeight = 2.0f;
      params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                           DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
      params.obstacleAvoidanceType = 3;
      const int index = crowd_->addAgent(at, &params);
      if (index < 0) continue;
      const float goal[3] = {x, 0.0f, goalZ};
      dtPolyRef ref = 0;
      float target[3] = {};
      mesh.detourQuery().findNearestPoly(goal, extents, filter, &ref, target);
      if (ref != 0) crowd_->requestMoveTarget(index, ref, target);
      ++count_;
    }
  }

  int count() const { return count_; }
  void Update(float deltaTime) { crowd_->update(deltaTime, nullptr); }

 private:
  std::unique_ptr<dtCrowd, void (*)(dtCrowd*)> crowd_;
  int count_ = 0;
};

}  // namespace bench
