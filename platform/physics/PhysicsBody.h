#pragma once

#include <memory>
#include <vector>

#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/ColliderShape.h"

namespace platform {

class Collider;
class GameObject;
class Rigidbody;

// The Bullet side of one scene object: the shapes of its enabled colliders
// in one compound, held by a static collision object or, with a Rigidbody,
// by a rigid body. A static object whose colliders are all triggers pushes
// nothing, so it lives in the query world, which only rays look into, and
// costs the fixed steps nothing; any other lives in the stepped world. Any change of its parts or settings rebuilds it whole,
// which is cheap at the sizes this game uses and leaves no half-updated
// Bullet state behind. Internal to the physics module.
class PhysicsBody {
 public:
  PhysicsBody(GameObject& object, btDiscreteDynamicsWorld& world, btCollisionWorld& queryWorld);
  ~PhysicsBody();
  PhysicsBody(const PhysicsBody&) = delete;
  PhysicsBody& operator=(const PhysicsBody&) = delete;

  GameObject& object() const { return *object_; }
  bool empty() const { return colliders_.empty() && !rigidbody_; }
  Rigidbody* rigidbody() const { return rigidbody_; }
  // The rigid body while it is in the world, else nullptr.
  btRigidBody* movingBody() const { return inWorld_ ? rigidBody_ : nullptr; }
  Collider* ColliderAt(int childIndex) const;
  // Static with trigger colliders only, as its parts stand now: it belongs
  // in the query world (it goes there at its next sync).
  bool QueryOnly() const { return !rigidbody_ && AllTriggers(); }
  bool InSteppedWorld() const { return inWorld_ && in_ == world_; }

  void AddCollider(Collider& collider);
  void RemoveCollider(const Collider& collider);
  void SetRigidbody(Rigidbody* rigidbody);

  // Builds shapes and the Bullet object again from the parts, keeping the
  // velocity of a body that stays a rigid body. A parked body whose static
  // parts came back as they were only enters its world again.
  void Rebuild();
  // Out of the worlds once its last part has gone, its Bullet object and
  // lists kept: pooled objects (coins, bullets) are enabled and disabled
  // all through play, and each enabling would otherwise build them anew.
  void Park();
  // Before a step or a query: sizes, trigger flags, layer and pose.
  void Sync();
  // After a step: a dynamic body's pose goes back to its object.
  void WriteBack();

 private:
  struct Pose {
    Vector3 position;
    Quaternion rotation;
  };

  bool IsDynamic() const;
  bool AllTriggers() const;
  bool ShapesChanged() const;
  void BuildShapes();
  void BuildObject();
  void Enter();
  void Leave();
  // False, with one warning until it is fixed, for a pose Bullet can't use.
  bool ReadPose(Pose& pose);
  // Entering the world, a kinematic body starts at rest.
  void PlaceAt(const Pose& pose, bool entering);
  int LayerGroup();

  GameObject* object_;
  btDiscreteDynamicsWorld* world_;
  btCollisionWorld* queryWorld_;
  btCollisionWorld* in_ = nullptr;  // the world it was added to, while inWorld_
  std::vector<Collider*> colliders_;
  Rigidbody* rigidbody_ = nullptr;

  std::vector<ColliderShape> shapes_;
  bool trigger_ = false;
  std::vector<std::unique_ptr<btCollisionShape>> childShapes_;
  std::unique_ptr<btCompoundShape> compound_;
  std::unique_ptr<btCollisionObject> collisionObject_;
  btRigidBody* rigidBody_ = nullptr;  // collisionObject_, when it is a rigid body

  Pose pose_;  // last pose given to Bullet or taken from it
  int layer_ = 0;
  bool inWorld_ = false;
  bool parked_ = false;
  bool poseWarned_ = false;
  bool layerWarned_ = false;
  bool mixWarned_ = false;
};

}  // namespace platform
