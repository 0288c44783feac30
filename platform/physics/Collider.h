#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Vector3.h"
#include "platform/physics/ColliderShape.h"

namespace platform {

class Rigidbody;

// A shape on a scene object that rays hit and bodies bump into. Without a
// Rigidbody on the same object it is static: it follows its object wherever
// the game moves it, picked up before each physics step and each ray cast,
// and so do changes to its size, the object's scale and its layer.
//
// Triggers are hit by rays like any other collider; they only stop pushing
// bodies. A collider on a child of a Rigidbody's object is static on its
// own and would push that body, so moving bodies keep their colliders on
// their own object.
class Collider : public Behaviour {
 public:
  // Bullet needs a shape with some volume; a zero or broken size (a pooled
  // object scaled from 0 as it appears) becomes this small instead.
  static constexpr float kMinExtent = 0.001f;
  static constexpr float kMaxExtent = 100000.0f;

  Vector3 center;  // in the object's local space, scaled with it
  bool isTrigger = false;

  virtual ColliderShape ScaledShape(Vector3 lossyScale) const = 0;

  // The enabled Rigidbody on this object that moves this collider, if any.
  Rigidbody* attachedRigidbody() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

  // A size fit for Bullet: positive, finite and within the extents above.
  static float Extent(float value);
  Vector3 ScaledCenter(Vector3 lossyScale) const;
};

}  // namespace platform
