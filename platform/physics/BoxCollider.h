#pragma once

#include "platform/physics/Collider.h"

namespace platform {

// An axis-aligned box in its object's local space, turned with the object.
class BoxCollider : public Collider {
 public:
  Vector3 size = Vector3::one();

  ColliderShape ScaledShape(Vector3 lossyScale) const override;
};

}  // namespace platform
