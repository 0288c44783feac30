#pragma once

#include <vector>

#include "platform/core/Vector3.h"

namespace platform {

// The walkable ground of a level as the navigation mesh is built from it:
// one flat rectangle at y = 0 with boxes standing on it that units walk
// around (the barricade, the bases).
struct NavMeshLayout {
  struct Box {
    Vector3 center;
    Vector3 halfExtents;
    float yawDegrees = 0.0f;  // turn about the up axis, as Quaternion::Euler(0, yaw, 0)
  };

  float minX = 0.0f;
  float maxX = 0.0f;
  float minZ = 0.0f;
  float maxZ = 0.0f;
  // A box blocks the ground only where its height range reaches y = 0.
  std::vector<Box> obstacles;
};

}  // namespace platform
