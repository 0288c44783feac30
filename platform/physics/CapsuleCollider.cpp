/*
 * Turns the capsule's radius and height into a scaled shape whose height leaves out the caps.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

namespace platform {

ColliderShape CapsuleCollider::ScaledShape(Vector3 lossyScale) const {
  const int axis = static_cast<int>(direction);
  const float along = std::fabs(lossyScale[axis]);
  // The cross-section must stay round, so the larger cross scale sets the radius.
  const float across = std::max(std::fabs(lossyScale[(axis + 1) % 3]), std::fabs(lossyScale[(axis + 2) % 3]));
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Capsule;
  shape.offset = ScaledCenter(lossyScale);
  shape.axis = axis;
  shape.radius = Extent(radius * across);
  const float length = Extent(height * along);
  // Radius 0.5, height 2 along y, scale (1, 3, 2): radius 1, length 6, height 4.
  shape.height = std::max(length - 2.0f * shape.radius, 0.0f);
  return shape;
}

}  // namespace platform
