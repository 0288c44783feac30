/*
 * Keeps one Bullet object in step with a scene object and its colliders. Sync carries changes from
 * the scene to Bullet: a changed shape leads to a full Rebuild, a new layer or pose is applied in
 * place. WriteBack carries the simulated pose of a dynamic body the other way. Both record the
 * pose in pose_, which is how Sync tells a move made by the game from one made by the simulation.
 * Bullet holds raw pointers to the object and its shapes, so Leave has to run before they are
 * freed.
 */
#include "platform/physics/PhysicsBody.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

namespace {

// Bullet's default margin eats into a box from inside; a thin box gets a
// thinner one so its faces stay where the collider says.
constexpr float kBoxMargin = 0.04f;

std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& shape) {
  switch (shape.kind) {
    case ColliderShape::Kind::Box: {
      auto box = std::make_unique<btBoxShape>(ToBullet(shape.halfExtents));
      const float thinnest = std::min({shape.halfExtents.x, shape.halfExtents.y, shape.halfExtents.z});
      // A thinnest half extent of 0.02 gets a margin of 0.01; from 0.08 up the margin stays 0.04.
      box->setMargin(std::min(kBoxMargin, thinnest * 0.5f));
      return box;
    }
    case ColliderShape::Kind::Sphere:
      return std::make_unique<btSphereShape>(shape.radius);
    case ColliderShape::Kind::Capsule:
      // With no distance between the cap centres the capsule is a ball.
      if (shape.height <= 0.0f) return std::make_unique<btSphereShape>(shape.radius);
      if (shape.axis == 0) return std::make_unique<btCapsuleShapeX>(shape.radius, shape.height);
      if (shape.axis == 2) return std::make_unique<btCapsuleShapeZ>(shape.radius, shape.height);
      return std::make_unique<btCapsuleShape>(shape.radius, shape.height);
  }
  return std::make_unique<btSphereShape>(shape.radius);
}

// Bullet damping scales velocity by (1 - d)^seconds; this makes it e^(-drag * seconds).
float Damping(float drag) { return 1.0f - std::exp(-drag); }

// Compares exactly, with no tolerance, so even the smallest move by the game is picked up.
bool SamePose(Vector3 positionA, Quaternion rotationA, Vector3 positionB, Quaternion rotationB) {
  return positionA == positionB && rotationA.x == rotationB.x && rotationA.y == rotationB.y &&
         rotationA.z == rotationB.z && rotationA.w == rotationB.w;
}

}  // namespace

PhysicsBody::PhysicsBody(GameObject& object, btDiscreteDynamicsWorld& world, btCollisionWorld& queryWorld)
    : object_(&object), world_(&world), queryWorld_(&queryWorld) {}

PhysicsBody::~PhysicsBody() {
  // The world must let go of the object before the members that own it are destroyed.
  Leave();
  if (rigidbody_) rigidbody_->body_ = nullptr;
}

// Child i of the compound is colliders_[i], since BuildShapes adds them in list order; an index
// outside the list gives null.
Collider* PhysicsBody::ColliderAt(int childIndex) const {
  if (childIndex < 0 || childIndex >= static_cast<int>(colliders_.size())) return nullptr;
  return colliders_[static_cast<std::size_t>(childIndex)];
}

void PhysicsBody::AddCollider(Collider& collider) {
  if (std::find(colliders_.begin(), colliders_.end(), &collider) == colliders_.end()) colliders_.push_back(&collider);
}

// Touches only the list. The Bullet shape follows at the next Sync, when the count no longer
// matches shapes_.
void PhysicsBody::RemoveCollider(const Collider& collider) {
  colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), &collider), colliders_.end());
}

void PhysicsBody::SetRigidbody(Rigidbody* rigidbody) {
  // The old link is cleared before the new one is set, so passing the same Rigidbody again leaves
  // it linked.
  if (rigidbody_) rigidbody_->body_ = nullptr;
  rigidbody_ = rigidbody;
  if (rigidbody_) rigidbody_->body_ = this;
}

bool PhysicsBody::IsDynamic() const { return rigidbody_ && !rigidbody_->isKinematic(); }

bool PhysicsBody::AllTriggers() const {
  // all_of is true for an empty list, so a body without colliders needs the first test to count as
  // solid.
  return !colliders_.empty() &&
         std::all_of(colliders_.begin(), colliders_.end(), [](const Collider* c) { return c->isTrigger; });
}

bool PhysicsBody::ShapesChanged() const {
  // A trigger change needs a rebuild even with equal shapes, because it decides the contact flag
  // and, for a static object, the world it goes in.
  if (shapes_.size() != colliders_.size() || AllTriggers() != trigger_) return true;
  const Vector3 scale = object_->transform().lossyScale();
  for (std::size_t i = 0; i < colliders_.size(); ++i) {
    if (!(colliders_[i]->ScaledShape(scale) == shapes_[i])) return true;
  }
  return false;
}

// Takes the object out of its world but keeps it built; Sync then ignores it until Rebuild is
// called.
void PhysicsBody::Park() {
  Leave();
  parked_ = true;
}

void PhysicsBody::Rebuild() {
  if (parked_) {
    parked_ = false;
    // A static object whose shapes still match can go straight back in. One that has or had a
    // Rigidbody is built anew.
    if (!rigidbody_ && !rigidBody_ && collisionObject_ && !ShapesChanged()) {
      Enter();
      return;
    }
  }
  btVector3 linear(0, 0, 0);
  btVector3 angular(0, 0, 0);
  // A kinematic body's velocity is only what the game's moves add up to per
  // step; a part switched to dynamic starts from rest instead of flung.
  const bool wasMoving = movingBody() && !rigidBody_->isKinematicObject();
  if (wasMoving) {
    linear = rigidBody_->getLinearVelocity();
    angular = rigidBody_->getAngularVelocity();
  }
  // The order matters: out of the world first, then the object, then the compound it points to,
  // then the child shapes the compound points to.
  Leave();
  collisionObject_.reset();
  rigidBody_ = nullptr;
  compound_.reset();
  childShapes_.clear();

  BuildShapes();
  BuildObject();
  Enter();
  // Speed carries over only from dynamic to dynamic, and only if the pose let the body enter.
  if (wasMoving && IsDynamic() && inWorld_) {
    rigidBody_->setLinearVelocity(linear);
    rigidBody_->setAngularVelocity(angular);
  }
}

void PhysicsBody::BuildShapes() {
  const Vector3 scale = object_->transform().lossyScale();
  shapes_.clear();
  trigger_ = AllTriggers();
  compound_ = std::make_unique<btCompoundShape>(true, static_cast<int>(colliders_.size()));
  bool anyTrigger = false;
  for (const Collider* collider : colliders_) {
    anyTrigger = anyTrigger || collider->isTrigger;
    shapes_.push_back(collider->ScaledShape(scale));
    childShapes_.push_back(MakeShape(shapes_.back()));
    btTransform offset;
    offset.setIdentity();
    offset.setOrigin(ToBullet(shapes_.back().offset));
    compound_->addChildShape(offset, childShapes_.back().get());
  }
  // Bullet's no-contact flag covers a whole object, not one child, so a mixed body is treated as
  // solid. Warned once per PhysicsBody.
  if (anyTrigger && !trigger_ && !mixWarned_) {
    mixWarned_ = true;
    Log::Warning("'{0}' mixes trigger and solid colliders; all of them push bodies", object_->name());
  }
}

void PhysicsBody::BuildObject() {
  if (rigidbody_) {
    const bool kinematic = rigidbody_->isKinematic();
    // Bullet treats mass 0 as immovable, which a kinematic body has to be.
    const float mass = kinematic ? 0.0f : rigidbody_->mass();
    btVector3 inertia(0, 0, 0);
    if (!kinematic) {
      compound_->calculateLocalInertia(mass, inertia);
      // A body with no colliders still turns; give it the inertia of a unit ball.
      if (inertia.x() <= 0.0f || inertia.y() <= 0.0f || inertia.z() <= 0.0f) {
        // 2/5 * m * r^2 with r = 0.5 is 0.1 * m, so a mass of 10 gives 1 on each axis.
        const float ball = 0.1f * mass;
        inertia.setValue(ball, ball, ball);
      }
    }
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, compound_.get(), inertia);
    // Drag 1 gives damping of about 0.632, leaving 0.368 of the speed after one second; drag 0
    // gives 0.
    info.m_linearDamping = Damping(rigidbody_->drag());
    info.m_angularDamping = Damping(rigidbody_->angularDrag());
    auto body = std::make_unique<btRigidBody>(info);
    if (kinematic) {
      body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      // Bullet skips sleeping kinematic bodies when it derives their velocity, so this one must
      // stay awake.
      body->setActivationState(DISABLE_DEACTIVATION);
    } else if (!rigidbody_->useGravity()) {
      // Without the flag, adding the body to the world would set the world's gravity on it again.
      body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
      body->setGravity(btVector3(0, 0, 0));
    }
    rigidBody_ = body.get();
    collisionObject_ = std::move(body);
  } else {
    collisionObject_ = std::make_unique<btCollisionObject>();
    collisionObject_->setCollisionShape(compound_.get());
    collisionObject_->setCollisionFlags(collisionObject_->getCollisionFlags() |
                                        btCollisionObject::CF_STATIC_OBJECT);
  }
  if (trigger_) {
    collisionObject_->setCollisionFlags(collisionObject_->getCollisionFlags() |
                                        btCollisionObject::CF_NO_CONTACT_RESPONSE);
  }
  // Leads from a Bullet object back to this PhysicsBody.
  collisionObject_->setUserPointer(this);
}

void PhysicsBody::Enter() {
  if (inWorld_ || !collisionObject_) return;
  Pose pose;
  if (!ReadPose(pose)) return;
  // The pose is set before the object is added, because Bullet computes its first bounding box
  // from it.
  PlaceAt(pose, true);
  const int group = LayerGroup();
  if (rigidBody_) {
    world_->addRigidBody(rigidBody_, group, btBroadphaseProxy::AllFilter);
    in_ = world_;
  } else {
    // Static triggers go into the query world, apart from the simulated bodies. in_ remembers the
    // choice so that Leave removes the object from the right world.
    in_ = trigger_ ? queryWorld_ : world_;
    in_->addCollisionObject(collisionObject_.get(), group, btBroadphaseProxy::AllFilter);
  }
  inWorld_ = true;
}

void PhysicsBody::Leave() {
  if (!inWorld_) return;
  in_->removeCollisionObject(collisionObject_.get());
  in_ = nullptr;
  inWorld_ = false;
}

bool PhysicsBody::ReadPose(Pose& pose) {
  const Transform& transform = object_->transform();
  pose.position = transform.position();
  pose.rotation = transform.rotation();
  const bool usable = IsFinite(pose.position) && IsUsableRotation(pose.rotation);
  if (!usable && !poseWarned_) {
    Log::Warning("'{0}' has a position or rotation physics can't use; its colliders are left out until it is fixed",
                 object_->name());
  }
  // Set again on each reading, so a pose that stays broken is logged once and one that breaks anew
  // is logged again.
  poseWarned_ = !usable;
  return usable;
}

void PhysicsBody::PlaceAt(const Pose& pose, bool entering) {
  pose_ = pose;
  const btTransform transform(ToBullet(pose.rotation), ToBullet(pose.position));
  if (rigidBody_ && rigidBody_->isKinematicObject()) {
    // Bullet derives a kinematic body's velocity from its last two poses, so
    // a move sets only the new one: that velocity is what it pushes with.
    rigidBody_->setWorldTransform(transform);
    // On entering both poses are set, so the first derived velocity is zero; otherwise a body
    // entering at x = 10 would seem to have shot there from the origin.
    if (entering) rigidBody_->setInterpolationWorldTransform(transform);
  } else if (rigidBody_) {
    rigidBody_->setCenterOfMassTransform(transform);
    // A sleeping body would otherwise hang where it was put.
    rigidBody_->activate(true);
  } else {
    collisionObject_->setWorldTransform(transform);
    collisionObject_->setInterpolationWorldTransform(transform);
  }
}

int PhysicsBody::LayerGroup() {
  layer_ = object_->layer;
  const bool valid = layer_ >= 0 && layer_ < Layers::Count;
  if (!valid && !layerWarned_) {
    Log::Warning("'{0}' is on layer {1}, outside 0..31; ray casts will not find it", object_->name(), layer_);
  }
  layerWarned_ = !valid;
  // Layer 9 gives group 512; layer 32 gives 0, which no mask selects.
  return valid ? Layers::MaskOf(layer_) : 0;
}

void PhysicsBody::Sync() {
  if (parked_ || !collisionObject_) return;
  // Comes first because a rebuild ends in Enter, which reads the pose and the layer afresh.
  if (ShapesChanged()) {
    Rebuild();
    return;
  }
  Pose pose;
  if (!ReadPose(pose)) {
    // The object stays built, so a later Sync can enter it once the pose is usable again.
    Leave();
    return;
  }
  if (!inWorld_) {
    Enter();
    return;
  }
  // The broadphase handle exists only while the object is in a world, hence after the inWorld_
  // check.
  if (object_->layer != layer_) collisionObject_->getBroadphaseHandle()->m_collisionFilterGroup = LayerGroup();
  // Also keeps simulated bodies asleep: PlaceAt wakes a dynamic body, so it must not run when only
  // WriteBack has moved the object.
  if (SamePose(pose.position, pose.rotation, pose_.position, pose_.rotation)) return;
  PlaceAt(pose, false);
  // Refreshes the bounding box now, so a ray cast before the next step finds the object at its new
  // place.
  in_->updateSingleAabb(collisionObject_.get());
}

void PhysicsBody::WriteBack() {
  // A sleeping body has not moved, so its transform is left alone.
  if (!inWorld_ || !IsDynamic() || !rigidBody_->isActive()) return;
  const btTransform& transform = rigidBody_->getWorldTransform();
  const Vector3 position = FromBullet(transform.getOrigin());
  const Quaternion rotation = FromBullet(transform.getRotation());
  // If the simulation yields a broken pose, the transform keeps its last one.
  if (!IsFinite(position) || !IsUsableRotation(rotation)) return;
  Transform& target = object_->transform();
  target.SetPositionAndRotation(position, rotation);
  // What the transform hands back, not what was given: next time an equal
  // reading means nobody moved the object in between.
  pose_ = {target.position(), target.rotation()};
}

}  // namespace platform
