#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/Ray.h"
#include "platform/core/WorldSystem.h"
#include "platform/physics/RaycastHit.h"

class btBroadphaseInterface;
class btCollisionWorld;
class btCollisionDispatcher;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btSequentialImpulseConstraintSolver;
struct btOverlapFilterCallback;

namespace platform {

class Collider;
class PhysicsBody;
class Rigidbody;
class World;

// The physics world of one game world, on Bullet: colliders and rigid
// bodies of active objects, one step per fixed step with exactly that step
// (no substeps, single thread, so the same inputs give the same motion),
// and ray casts against layer masks. Nothing of the game's outcome hangs on
// it: it serves taps, drags and falling decorations.
//
// Before each ray cast it reads the pose, size and layer of every collider's
// object, so moving objects need no call of their own; a step reads only
// those of the stepped world: trigger colliders without a Rigidbody (the
// walking units) are kept in a query world of their own, which only rays
// look into, so thousands of them cost the steps nothing.
class PhysicsSystem : public WorldSystem {
 public:
  PhysicsSystem();
  ~PhysicsSystem() override;
  PhysicsSystem(const PhysicsSystem&) = delete;
  PhysicsSystem& operator=(const PhysicsSystem&) = delete;

  // The world's physics, added on first use.
  static PhysicsSystem& Of(World& world);

  void FixedStep(float fixedDeltaTime) override;
  void OnObjectDestroyed(GameObject& object) override;

  // The nearest collider on a layer in `layerMask` (bit i selects layer i)
  // within `maxDistance` along the ray; triggers count. An infinite
  // distance reaches every collider. A ray that starts inside a collider
  // does not hit that one. A ray with a non-finite part or no direction is
  // logged and hits nothing.
  bool Raycast(const Ray& ray, float maxDistance, int layerMask, RaycastHit& hit);
  // Every collider along the ray, nearest first; `hits` is cleared first.
  // Returns the number of hits.
  int RaycastAll(const Ray& ray, float maxDistance, int layerMask, std::vector<RaycastHit>& hits);

  // Brings every object's pose, collider sizes and layer over to Bullet.
  // Steps and ray casts call it; there is rarely a need to.
  void SyncTransforms();

  // Builds the bodies of an inactive object's colliders (its children's
  // too) and parks them, for a pool making its copies: their first enabling
  // in play then makes no body or list, as every later one does. A static
  // body only enters its world again; one with a Rigidbody is built again
  // from its kept lists, its Bullet objects from Bullet's own allocator.
  void Prepare(GameObject& root);

  // Bullet objects in the stepped world and in the query world.
  int steppedObjectCount() const;
  int queryObjectCount() const;

 private:
  friend class Collider;
  friend class Rigidbody;

  void Attach(Collider& collider);
  void Detach(Collider& collider);
  void Attach(Rigidbody& rigidbody);
  void Detach(Rigidbody& rigidbody);

  PhysicsBody* Find(const GameObject& object) const;
  PhysicsBody& FindOrAdd(GameObject& object);
  // Rebuilds a body after a change of its parts, or parks it once it has none.
  void Refresh(PhysicsBody& body);
  // Normalizes the ray and bounds its length by the world's extent; false
  // when there is nothing to cast.
  bool PrepareRay(const Ray& ray, float maxDistance, Ray& unitRay, float& length);

  std::unique_ptr<btOverlapFilterCallback> pairFilter_;
  std::unique_ptr<btOverlapFilterCallback> queryPairFilter_;
  std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::unique_ptr<btBroadphaseInterface> queryBroadphase_;
  std::unique_ptr<btCollisionWorld> queryWorld_;
  // Takes the bodies of destroyed objects out of the list, keeping the order.
  void CloseHoles();

  // In attach order, so steps and queries walk them the same way every run;
  // a destroyed object's place stays empty until the holes are closed.
  std::vector<std::unique_ptr<PhysicsBody>> bodies_;
  std::unordered_map<const GameObject*, std::size_t> bodyAt_;
  std::size_t holes_ = 0;
};

}  // namespace platform
