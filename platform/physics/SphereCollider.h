#pragma once

#include "platform/physics/Collider.h"

namespace platform {

// A ball; a non-uniform scale stretches it by its largest axis, so it stays
// a ball that covers the scaled object.
class SphereCollider : public Collider {
 public:
  float radius = 0.5f;

  ColliderShape ScaledShape(Vector3 lossyScale) const override;
};

}  // namespace platform
