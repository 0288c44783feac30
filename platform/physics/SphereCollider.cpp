/*
 * Sizes a local ball for the physics world, taking absolute scale axes so that a mirroring scale
 * of -2 counts as 2.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace platform {

ColliderShape SphereCollider::ScaledShape(Vector3 lossyScale) const {
  const float largest = std::max({std::fabs(lossyScale.x), std::fabs(lossyScale.y), std::fabs(lossyScale.z)});
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Sphere;
  shape.offset = ScaledCenter(lossyScale);
  shape.radius = Extent(radius * largest);
  return shape;
}

}  // namespace platform
