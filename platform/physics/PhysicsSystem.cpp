#include "platform/physics/PhysicsSystem.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

namespace {

// Static and kinematic objects never push each other, so the broadphase
// keeps no pairs of them: units walking through each other cost nothing.
// Layers don't filter contacts, only ray casts.
struct MovingPairsOnly : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
    const auto* object0 = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
    const auto* object1 = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
    return !(object0->isStaticOrKinematicObject() && object1->isStaticOrKinematicObject());
  }
};

// Nothing in the query world touches anything: it is only for rays.
struct NoPairs : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* /*proxy0*/, btBroadphaseProxy* /*proxy1*/) const override {
    return false;
  }
};

// Compound shapes report the child they hit as the triangle index; that
// child is the collider at the same place in its body's list.
int ChildIndex(const btCollisionWorld::LocalRayResult& result) {
  return result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : 0;
}

class NearestHit : public btCollisionWorld::ClosestRayResultCallback {
 public:
  using ClosestRayResultCallback::ClosestRayResultCallback;

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    childIndex = ChildIndex(result);
    return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
  }

  int childIndex = 0;
};

class EveryHit : public btCollisionWorld::RayResultCallback {
 public:
  EveryHit(const Ray& ray, float length, std::vector<RaycastHit>& hits) : ray_(ray), length_(length), hits_(hits) {}

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    const auto* body = static_cast<const PhysicsBody*>(result.m_collisionObject->getUserPointer());
    const btVector3 normal = normalInWorldSpace
                                 ? result.m_hitNormalLocal
                                 : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    RaycastHit hit;
    hit.distance = result.m_hitFraction * length_;
    hit.point = ray_.GetPoint(hit.distance);
    hit.normal = FromBullet(normal).normalized();
    hit.collider = body->ColliderAt(ChildIndex(result));
    hit.gameObject = &body->object();
    hits_.push_back(hit);
    m_collisionObject = result.m_collisionObject;
    // Keeping the full length keeps every later hit coming.
    return m_closestHitFraction;
  }

 private:
  const Ray& ray_;
  float length_;
  std::vector<RaycastHit>& hits_;
};

void ApplyLayerMask(btCollisionWorld::RayResultCallback& callback, int layerMask) {
  // Every object's own mask is "all", so any group bit lets the ray meet it;
  // the ray's mask is what picks layers.
  callback.m_collisionFilterGroup = btBroadphaseProxy::AllFilter;
  callback.m_collisionFilterMask = layerMask;
  // Bullet's default ray test against convex shapes is millimetres off on
  // curved ones; the GJK cast lands within a tenth of a millimetre.
  callback.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
}

}  // namespace

PhysicsSystem::PhysicsSystem()
    : pairFilter_(std::make_unique<MovingPairsOnly>()),
      queryPairFilter_(std::make_unique<NoPairs>()),
      configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                        configuration_.get())),
      queryBroadphase_(std::make_unique<btDbvtBroadphase>()),
      queryWorld_(std::make_unique<btCollisionWorld>(dispatcher_.get(), queryBroadphase_.get(), configuration_.get())) {
  world_->setGravity(ToBullet(Physics::Gravity));
  broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(pairFilter_.get());
  queryBroadphase_->getOverlappingPairCache()->setOverlapFilterCallback(queryPairFilter_.get());
  bodies_.reserve(256);
}

PhysicsSystem::~PhysicsSystem() {
  // Bodies leave the Bullet worlds before they go.
  bodies_.clear();
}

PhysicsSystem& PhysicsSystem::Of(World& world) {
  if (PhysicsSystem* existing = world.GetSystem<PhysicsSystem>()) return *existing;
  return world.AddSystem<PhysicsSystem>();
}

PhysicsBody* PhysicsSystem::Find(const GameObject& object) const {
  const auto found = bodyAt_.find(&object);
  return found == bodyAt_.end() ? nullptr : bodies_[found->second].get();
}

PhysicsBody& PhysicsSystem::FindOrAdd(GameObject& object) {
  if (PhysicsBody* existing = Find(object)) return *existing;
  bodyAt_.emplace(&object, bodies_.size());
  bodies_.push_back(std::make_unique<PhysicsBody>(object, *world_, *queryWorld_));
  return *bodies_.back();
}

void PhysicsSystem::Refresh(PhysicsBody& body) {
  if (body.empty()) {
    body.Park();
  } else {
    body.Rebuild();
  }
}

void PhysicsSystem::Prepare(GameObject& root) {
  std::vector<Collider*> colliders;
  root.GetComponentsInChildren(colliders, true);
  for (Collider* collider : colliders) {
    GameObject& object = collider->gameObject();
    if (Find(object)) continue;
    PhysicsBody& body = FindOrAdd(object);
    for (Collider* part : colliders) {
      if (&part->gameObject() == &object) body.AddCollider(*part);
    }
    Rigidbody* rigidbody = object.GetComponent<Rigidbody>();
    body.SetRigidbody(rigidbody);
    body.Rebuild();
    body.SetRigidbody(nullptr);
    for (Collider* part : colliders) {
      if (&part->gameObject() == &object) body.RemoveCollider(*part);
    }
    body.Park();
  }
}

void PhysicsSystem::Attach(Collider& collider) {
  PhysicsBody& body = FindOrAdd(collider.gameObject());
  body.AddCollider(collider);
  Refresh(body);
}

void PhysicsSystem::Detach(Collider& collider) {
  if (PhysicsBody* body = Find(collider.gameObject())) {
    body->RemoveCollider(collider);
    Refresh(*body);
  }
}

void PhysicsSystem::Attach(Rigidbody& rigidbody) {
  PhysicsBody& body = FindOrAdd(rigidbody.gameObject());
  if (body.rigidbody() && body.rigidbody() != &rigidbody) {
    Log::Warning("'{0}' has more than one Rigidbody; only the first moves it", rigidbody.gameObject().name());
    return;
  }
  body.SetRigidbody(&rigidbody);
  Refresh(body);
}

void PhysicsSystem::Detach(Rigidbody& rigidbody) {
  PhysicsBody* body = Find(rigidbody.gameObject());
  if (!body || body->rigidbody() != &rigidbody) return;
  body->SetRigidbody(nullptr);
  Refresh(*body);
}

void PhysicsSystem::OnObjectDestroyed(GameObject& object) {
  // Its components normally detached when it was disabled on the way out;
  // this covers any path that skipped that.
  const auto found = bodyAt_.find(&object);
  if (found == bodyAt_.end()) return;
  bodies_[found->second].reset();
  bodyAt_.erase(found);
  ++holes_;
  // A whole scene going costs a pass per halving, not one per body.
  if (holes_ * 2 > bodies_.size()) CloseHoles();
}

void PhysicsSystem::CloseHoles() {
  std::erase(bodies_, nullptr);
  for (std::size_t i = 0; i < bodies_.size(); ++i) bodyAt_[&bodies_[i]->object()] = i;
  holes_ = 0;
}

void PhysicsSystem::SyncTransforms() {
  for (const auto& body : bodies_) {
    if (body) body->Sync();
  }
}

int PhysicsSystem::steppedObjectCount() const { return world_->getNumCollisionObjects(); }

int PhysicsSystem::queryObjectCount() const { return queryWorld_->getNumCollisionObjects(); }

void PhysicsSystem::FixedStep(float fixedDeltaTime) {
  // What only rays see is brought over when a ray is cast. A body whose
  // parts changed sides (a trigger made solid, a solid one made a trigger)
  // is synced, which moves it into the other world.
  for (const auto& body : bodies_) {
    if (body && (!body->QueryOnly() || body->InSteppedWorld())) body->Sync();
  }
  world_->stepSimulation(fixedDeltaTime, 0);
  for (const auto& body : bodies_) {
    if (body) body->WriteBack();
  }
}

bool PhysicsSystem::PrepareRay(const Ray& ray, float maxDistance, Ray& unitRay, float& length) {
  if (!IsFinite(ray.origin) || !IsFinite(ray.direction) || std::isnan(maxDistance)) {
    Log::Warning("Ray cast ignored: its origin, direction or distance is not a number");
    return false;
  }
  unitRay = {ray.origin, ray.direction.normalized()};
  if (unitRay.direction == Vector3::zero()) {
    Log::Warning("Ray cast ignored: the ray has no direction");
    return false;
  }
  if (maxDistance <= 0.0f) return false;
  SyncTransforms();
  // Nothing lies beyond the farthest corner of the bounds of everything, and
  // a bounded ray keeps Bullet's hit fractions precise.
  btVector3 low;
  btVector3 high;
  broadphase_->getBroadphaseAabb(low, high);
  if (queryWorld_->getNumCollisionObjects() > 0) {
    btVector3 queryLow;
    btVector3 queryHigh;
    queryBroadphase_->getBroadphaseAabb(queryLow, queryHigh);
    if (world_->getNumCollisionObjects() == 0) {
      low = queryLow;
      high = queryHigh;
    } else {
      low.setMin(queryLow);
      high.setMax(queryHigh);
    }
  }
  float reach = 0.0f;
  for (int corner = 0; corner < 8; ++corner) {
    const Vector3 point{(corner & 1) ? high.x() : low.x(), (corner & 2) ? high.y() : low.y(),
                        (corner & 4) ? high.z() : low.z()};
    reach = std::max(reach, Vector3::Distance(point, unitRay.origin));
  }
  length = std::min(maxDistance, reach + 1.0f);
  return true;
}

bool PhysicsSystem::Raycast(const Ray& ray, float maxDistance, int layerMask, RaycastHit& hit) {
  Ray unitRay;
  float length = 0.0f;
  if (!PrepareRay(ray, maxDistance, unitRay, length)) return false;
  const btVector3 from = ToBullet(unitRay.origin);
  const btVector3 to = ToBullet(unitRay.GetPoint(length));
  NearestHit nearest(from, to);
  ApplyLayerMask(nearest, layerMask);
  world_->rayTest(from, to, nearest);
  // The callback keeps the closest fraction so far, so the query world can
  // only replace a hit with a nearer one.
  queryWorld_->rayTest(from, to, nearest);
  if (!nearest.hasHit()) return false;
  const auto* body = static_cast<const PhysicsBody*>(nearest.m_collisionObject->getUserPointer());
  hit.distance = nearest.m_closestHitFraction * length;
  hit.point = unitRay.GetPoint(hit.distance);
  hit.normal = FromBullet(nearest.m_hitNormalWorld).normalized();
  hit.collider = body->ColliderAt(nearest.childIndex);
  hit.gameObject = &body->object();
  return true;
}

int PhysicsSystem::RaycastAll(const Ray& ray, float maxDistance, int layerMask, std::vector<RaycastHit>& hits) {
  hits.clear();
  Ray unitRay;
  float length = 0.0f;
  if (!PrepareRay(ray, maxDistance, unitRay, length)) return 0;
  const btVector3 from = ToBullet(unitRay.origin);
  const btVector3 to = ToBullet(unitRay.GetPoint(length));
  EveryHit every(unitRay, length, hits);
  ApplyLayerMask(every, layerMask);
  world_->rayTest(from, to, every);
  queryWorld_->rayTest(from, to, every);
  std::stable_sort(hits.begin(), hits.end(),
                   [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return static_cast<int>(hits.size());
}

}  // namespace platform
