#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Vector3.h"
#include "platform/physics/ForceMode.h"

namespace platform {

class PhysicsBody;

// Lets the physics world move its object: gravity, velocities and forces act
// on the colliders of the same object (colliders on children stay static).
// Its centre of mass is the object's origin.
//
// A kinematic body is moved by the game, not by forces, and pushes dynamic
// bodies out of its way; switching a part from kinematic to dynamic is how
// it breaks off and falls, from rest (push it with AddForce). Moving the
// transform of a dynamic body teleports it, keeping its velocity; so does
// moving its parent, so a part that breaks off should leave its parent.
//
// While the body is out of the world (object inactive, component disabled)
// velocities read zero and forces are dropped; it comes back at its object's
// pose, at rest, as a pooled object should.
class Rigidbody : public Behaviour {
 public:
  float mass() const { return mass_; }
  // Positive and finite; anything else is logged and ignored.
  void SetMass(float value);
  bool isKinematic() const { return kinematic_; }
  void SetKinematic(bool value);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool value);
  // Velocities fade as e^(-drag * seconds).
  float drag() const { return drag_; }
  void SetDrag(float value);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float value);

  Vector3 velocity() const;
  void SetVelocity(Vector3 value);
  // Radians per second about the world axes.
  Vector3 angularVelocity() const;
  void SetAngularVelocity(Vector3 value);

  // Ignored by kinematic bodies, as they only move where the game puts them.
  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
  void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);

  // A sleeping body stops moving until something touches it, it is woken or
  // it is given a velocity or force.
  void Sleep();
  void WakeUp();
  bool IsSleeping() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsBody;

  void SettingsChanged();
  // False, with a warning, for a vector with a NaN or infinite part.
  bool IsUsable(Vector3 value, const char* what) const;

  PhysicsBody* body_ = nullptr;
  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool kinematic_ = false;
  bool useGravity_ = true;
};

}  // namespace platform
