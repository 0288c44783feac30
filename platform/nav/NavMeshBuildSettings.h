#pragma once

namespace platform {

// How finely the ground is sampled and which body the mesh is cut for. A
// field of 10 by 40 units at the default cell size builds in milliseconds.
struct NavMeshBuildSettings {
  float cellSize = 0.1f;
  // Walls and obstacles keep agent centres this far away, so a unit of this
  // radius never pokes into a box.
  float agentRadius = 0.4f;
  float agentHeight = 2.0f;
};

}  // namespace platform
