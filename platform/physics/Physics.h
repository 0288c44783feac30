#pragma once

#include <vector>

#include "platform/core/Mathf.h"
#include "platform/core/Ray.h"
#include "platform/core/Vector3.h"
#include "platform/physics/RaycastHit.h"

namespace platform {

// Ray casts on the current world's physics, for behaviours that have no
// world at hand; see PhysicsSystem for the rules.
class Physics {
 public:
  static constexpr int AllLayers = ~0;
  static constexpr int DefaultRaycastLayers = AllLayers;
  static constexpr Vector3 Gravity{0.0f, -9.81f, 0.0f};

  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                      int layerMask = DefaultRaycastLayers);
  static int RaycastAll(const Ray& ray, std::vector<RaycastHit>& hits, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers);
};

}  // namespace platform
