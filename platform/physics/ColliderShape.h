#pragma once

#include "platform/core/Vector3.h"

namespace platform {

// One collider's shape as the physics world builds it: already scaled by its
// object's lossy scale and laid out in the object's rotated frame. Two equal
// shapes build the same Bullet shape, which is how a changed size or scale
// is noticed.
struct ColliderShape {
  enum class Kind { Box, Sphere, Capsule };

  Kind kind = Kind::Box;
  Vector3 offset;       // from the object's origin
  Vector3 halfExtents;  // Box
  float radius = 0.0f;  // Sphere and Capsule
  float height = 0.0f;  // Capsule: between the centres of its two caps
  int axis = 1;         // Capsule: 0 x, 1 y, 2 z

  friend bool operator==(const ColliderShape&, const ColliderShape&) = default;
};

}  // namespace platform
