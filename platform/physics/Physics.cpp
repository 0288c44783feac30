/*
 * Forwards each ray cast to the physics system of whichever world is current at the call, keeping
 * no state; only the argument order changes, with the hit output last.
 */
#include "platform/physics/Physics.h"

#include "platform/core/World.h"
#include "platform/physics/PhysicsSystem.h"

namespace platform {

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
  return PhysicsSystem::Of(World::Current()).Raycast(ray, maxDistance, layerMask, hit);
}

int Physics::RaycastAll(const Ray& ray, std::vector<RaycastHit>& hits, float maxDistance, int layerMask) {
  return PhysicsSystem::Of(World::Current()).RaycastAll(ray, maxDistance, layerMask, hits);
}

}  // namespace platform
