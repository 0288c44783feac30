/*
 * Scales the box side by side and halves each side after Extent has clamped it, so a zero side
 * ends as 0.0005, not 0.
 */
#include "platform/physics/BoxCollider.h"

namespace platform {

ColliderShape BoxCollider::ScaledShape(Vector3 lossyScale) const {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Box;
  shape.offset = ScaledCenter(lossyScale);
  const Vector3 scaled = Vector3::Scale(size, lossyScale);
  shape.halfExtents = {Extent(scaled.x) * 0.5f, Extent(scaled.y) * 0.5f, Extent(scaled.z) * 0.5f};
  return shape;
}

}  // namespace platform
