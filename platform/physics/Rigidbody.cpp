/*
 * Passes settings, pushes and sleep requests from a game object's component to the Bullet rigid
 * body held by its PhysicsBody. Enabling attaches the component to the world's physics and
 * disabling detaches it. Mass, drag and the two switches are kept in fields here and reach Bullet
 * through a full rebuild, so they can be set while detached. Velocity and sleep state live in
 * Bullet alone: with no rigid body in the world, reads give zero or false and pushes are dropped.
 */
#include "platform/physics/Rigidbody.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsSystem.h"

namespace platform {

namespace {

// Fetched anew in each call and not kept, since a rebuild can replace the Bullet object.
btRigidBody* MovingBody(const PhysicsBody* body) { return body ? body->movingBody() : nullptr; }

// The torque that gives `acceleration` (radians per second squared, world
// axes) to this body; axes it can't turn about get none.
btVector3 TorqueFor(const btRigidBody& body, const btVector3& acceleration) {
  const btMatrix3x3& basis = body.getWorldTransform().getBasis();
  // The inertia is diagonal only in the body's own axes, so the division happens there. The
  // transpose of a rotation is its inverse, which takes the world vector into those axes.
  const btVector3 local = basis.transpose() * acceleration;
  const btVector3 inverseInertia = body.getInvInertiaDiagLocal();
  // Bullet stores inverse inertia, with zero for a locked axis. An acceleration of 6 with an
  // inverse of 0.5 gives a torque of 12, which Bullet turns back into 12 * 0.5 = 6.
  const auto perAxis = [](btScalar value, btScalar inverse) { return inverse > 0 ? value / inverse : btScalar(0); };
  const btVector3 torque(perAxis(local.x(), inverseInertia.x()), perAxis(local.y(), inverseInertia.y()),
                         perAxis(local.z(), inverseInertia.z()));
  return basis * torque;
}

}  // namespace

void Rigidbody::OnEnable() { PhysicsSystem::Of(world()).Attach(*this); }

void Rigidbody::OnDisable() {
  // Looks the system up without adding it, so disabling never creates a physics world just to
  // leave it.
  if (PhysicsSystem* physics = world().GetSystem<PhysicsSystem>()) physics->Detach(*this);
}

void Rigidbody::SettingsChanged() {
  // Without a body the new value waits in its field; attaching rebuilds anyway.
  if (body_) body_->Rebuild();
}

void Rigidbody::SetMass(float value) {
  if (!std::isfinite(value) || value <= 0.0f) {
    Log::Warning("Rigidbody on '{0}' refused mass {1}; it must be positive", gameObject().name(), value);
    return;
  }
  // An unchanged mass skips the rebuild.
  if (value == mass_) return;
  mass_ = value;
  SettingsChanged();
}

void Rigidbody::SetKinematic(bool value) {
  if (value == kinematic_) return;
  kinematic_ = value;
  SettingsChanged();
}

void Rigidbody::SetUseGravity(bool value) {
  if (value == useGravity_) return;
  useGravity_ = value;
  SettingsChanged();
}

void Rigidbody::SetDrag(float value) {
  // NaN needs its own test, because NaN < 0 is false.
  if (std::isnan(value) || value < 0.0f) {
    Log::Warning("Rigidbody on '{0}' refused drag {1}; it must not be negative", gameObject().name(), value);
    return;
  }
  drag_ = value;
  SettingsChanged();
}

void Rigidbody::SetAngularDrag(float value) {
  if (std::isnan(value) || value < 0.0f) {
    Log::Warning("Rigidbody on '{0}' refused angular drag {1}; it must not be negative", gameObject().name(), value);
    return;
  }
  angularDrag_ = value;
  SettingsChanged();
}

Vector3 Rigidbody::velocity() const {
  const btRigidBody* body = MovingBody(body_);
  return body ? FromBullet(body->getLinearVelocity()) : Vector3::zero();
}

Vector3 Rigidbody::angularVelocity() const {
  const btRigidBody* body = MovingBody(body_);
  return body ? FromBullet(body->getAngularVelocity()) : Vector3::zero();
}

bool Rigidbody::IsUsable(Vector3 value, const char* what) const {
  if (IsFinite(value)) return true;
  Log::Warning("Rigidbody on '{0}' ignored a non-finite {1}", gameObject().name(), what);
  return false;
}

void Rigidbody::SetVelocity(Vector3 value) {
  btRigidBody* body = MovingBody(body_);
  // The body is tested first, so a bad value is only logged when there is something to move.
  if (!body || !IsUsable(value, "velocity")) return;
  body->setLinearVelocity(ToBullet(value));
  // Setting a velocity doesn't wake a sleeping body in Bullet; without this it would stay where it
  // is.
  body->activate(true);
}

void Rigidbody::SetAngularVelocity(Vector3 value) {
  btRigidBody* body = MovingBody(body_);
  if (!body || !IsUsable(value, "angular velocity")) return;
  body->setAngularVelocity(ToBullet(value));
  body->activate(true);
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
  btRigidBody* body = MovingBody(body_);
  if (!body || kinematic_ || !IsUsable(force, "force")) return;
  const btVector3 value = ToBullet(force);
  // Forces add up until the next step, while the last two modes change the velocity at once. With
  // mass 2 and a value of 6, Force accelerates by 3, Acceleration by 6, Impulse adds 3 to the
  // velocity and VelocityChange adds 6.
  switch (mode) {
    case ForceMode::Force:
      body->applyCentralForce(value);
      break;
    case ForceMode::Acceleration:
      body->applyCentralForce(value * mass_);
      break;
    case ForceMode::Impulse:
      body->applyCentralImpulse(value);
      break;
    case ForceMode::VelocityChange:
      body->setLinearVelocity(body->getLinearVelocity() + value);
      break;
  }
  body->activate(true);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
  btRigidBody* body = MovingBody(body_);
  if (!body || kinematic_ || !IsUsable(torque, "torque")) return;
  const btVector3 value = ToBullet(torque);
  switch (mode) {
    case ForceMode::Force:
      body->applyTorque(value);
      break;
    case ForceMode::Acceleration:
      body->applyTorque(TorqueFor(*body, value));
      break;
    case ForceMode::Impulse:
      body->applyTorqueImpulse(value);
      break;
    case ForceMode::VelocityChange:
      body->setAngularVelocity(body->getAngularVelocity() + value);
      break;
  }
  body->activate(true);
}

void Rigidbody::Sleep() {
  btRigidBody* body = MovingBody(body_);
  if (!body || kinematic_) return;
  // Cleared first, so that the body doesn't resume its old motion when woken.
  body->setLinearVelocity(btVector3(0, 0, 0));
  body->setAngularVelocity(btVector3(0, 0, 0));
  body->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
  if (btRigidBody* body = MovingBody(body_)) body->activate(true);
}

bool Rigidbody::IsSleeping() const {
  const btRigidBody* body = MovingBody(body_);
  return body && !kinematic_ && body->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace platform
