#pragma once

#include <vector>

#include "platform/core/Vector3.h"
#include "platform/nav/NavMeshLayout.h"

namespace game {

// Where things stand on one map level. Zombies spawn between the border
// markers at the far end and walk towards -Z onto the barricade wall; the
// bases stand in a row behind it. Positions are where an object stands on
// the ground; a wall or base rises `size.y` from there.
struct LevelLayout {
  // The walkable ground, wider than the wall so soldiers can walk round it
  // back to their bases.
  struct Ground {
    float minX = 0.0f;
    float maxX = 0.0f;
    float minZ = 0.0f;
    float maxZ = 0.0f;
  };

  Ground ground;
  // The spawn field's markers (WaveGenerator's leftBorder and rightBorder).
  platform::Vector3 leftBorder;
  platform::Vector3 rightBorder;
  platform::Vector3 wallPosition;
  platform::Vector3 wallSize;
  std::vector<platform::Vector3> basePositions;  // in base id order
  platform::Vector3 baseSize;

  // The ground with the wall and every base as box obstacles.
  platform::NavMeshLayout ToNavMeshLayout() const;
};

}  // namespace game
