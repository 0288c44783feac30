/*
 * Turns a level's ground rectangle, wall and bases into the navigation layout, with the wall as
 * the first obstacle and the bases following in their order.
 */
#include "game/waves/LevelLayout.h"

namespace game {

namespace {

// Lifts the centre by half the height because positions mark the foot: at y 0 with size.y 3 it is
// 1.5.
platform::NavMeshLayout::Box StandingBox(platform::Vector3 position, platform::Vector3 size) {
  const platform::Vector3 half = size * 0.5f;
  return {{position.x, position.y + half.y, position.z}, half, 0.0f};
}

}  // namespace

platform::NavMeshLayout LevelLayout::ToNavMeshLayout() const {
  platform::NavMeshLayout layout;
  layout.minX = ground.minX;
  layout.maxX = ground.maxX;
  layout.minZ = ground.minZ;
  layout.maxZ = ground.maxZ;
  layout.obstacles.reserve(basePositions.size() + 1);
  layout.obstacles.push_back(StandingBox(wallPosition, wallSize));
  for (const platform::Vector3& base : basePositions) layout.obstacles.push_back(StandingBox(base, baseSize));
  return layout;
}

}  // namespace game
