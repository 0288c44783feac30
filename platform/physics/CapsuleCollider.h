#pragma once

#include "platform/physics/Collider.h"

namespace platform {

// A capsule along one local axis. `height` is end to end, caps included;
// one shorter than its diameter is a ball.
class CapsuleCollider : public Collider {
 public:
  enum class Direction { X = 0, Y = 1, Z = 2 };

  float radius = 0.5f;
  float height = 2.0f;
  Direction direction = Direction::Y;

  ColliderShape ScaledShape(Vector3 lossyScale) const override;
};

}  // namespace platform
