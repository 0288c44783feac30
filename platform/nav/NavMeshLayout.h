#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Vector3.h"

namespace platform {

// Which areas of the mesh an agent may walk: bit n for area n.
using NavAreaMask = std::uint16_t;

// The walkable ground of a level as the navigation mesh is built from it:
// one flat rectangle at y = 0 with boxes standing on it that units walk
// around (the barricade, the bases), and zones of it marked as areas of
// their own so that some agents can be kept out of them.
struct NavMeshLayout {
  // The open ground is area 0; zones take areas 1 to kMaxArea.
  static constexpr int kMaxArea = 15;
  static constexpr NavAreaMask kAllAreas = 0xFFFF;

  // A rectangle of the ground as seen from above.
  struct Zone {
    float minX = 0.0f;
    float maxX = 0.0f;
    float minZ = 0.0f;
    float maxZ = 0.0f;
    int area = 1;
  };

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
  // Where zones overlap, the later one's area holds.
  std::vector<Zone> zones;
};

}  // namespace platform
