/*
 * Ties a collider to its world's physics while it is enabled, and turns sizes and centres into
 * finite numbers for the derived shapes.
 */
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

namespace {

float FiniteOrZero(float value) { return std::isfinite(value) ? value : 0.0f; }

}  // namespace

Rigidbody* Collider::attachedRigidbody() const {
  Rigidbody* body = gameObject().GetComponent<Rigidbody>();
  // A disabled Rigidbody counts as none.
  return body && body->isActiveAndEnabled() ? body : nullptr;
}

void Collider::OnEnable() { PhysicsSystem::Of(world()).Attach(*this); }

void Collider::OnDisable() {
  // With no physics system in the world there is nothing to detach from.
  if (PhysicsSystem* physics = world().GetSystem<PhysicsSystem>()) physics->Detach(*this);
}

float Collider::Extent(float value) {
  // NaN must be caught first, as clamp would pass it through; -3 becomes 3.
  return std::isfinite(value) ? std::clamp(std::fabs(value), kMinExtent, kMaxExtent) : kMinExtent;
}

Vector3 Collider::ScaledCenter(Vector3 lossyScale) const {
  const Vector3 scaled = Vector3::Scale(center, lossyScale);
  return {FiniteOrZero(scaled.x), FiniteOrZero(scaled.y), FiniteOrZero(scaled.z)};
}

}  // namespace platform
