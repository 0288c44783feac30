/*
 * Gives physics tests a world with short calls for placing shapes and casting rays. Boxes get a
 * collider only, while balls also get a rigidbody, so floors and walls are made with one and
 * falling things with the other.
 */
#pragma once

#include <string>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/WorldFixture.h"

namespace testing_support {

// A world with helpers to drop boxes and balls into it.
class PhysicsFixture : public WorldFixture {
 protected:
  platform::PhysicsSystem& physics() { return platform::PhysicsSystem::Of(world); }

  // The size is in full edge lengths: the floor is 1 high and centred at y = -0.5, which puts its
  // top at 0.
  platform::GameObject& Box(const std::string& name, platform::Vector3 position,
                            platform::Vector3 size = platform::Vector3::one(), int layer = 0) {
    platform::GameObject& object = Create(name);
    object.layer = layer;
    object.transform().SetPosition(position);
    object.AddComponent<platform::BoxCollider>().size = size;
    return object;
  }

  // The floor's top face is y = 0.
  platform::GameObject& Floor() { return Box("floor", {0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 40.0f}); }

  platform::GameObject& Ball(const std::string& name, platform::Vector3 position, float radius = 0.5f) {
    platform::GameObject& object = Create(name);
    object.transform().SetPosition(position);
    object.AddComponent<platform::SphereCollider>().radius = radius;
    object.AddComponent<platform::Rigidbody>();
    return object;
  }

  // Needs an object that has a Rigidbody, such as one from Ball; a plain Box has none and the
  // pointer isn't checked.
  static platform::Rigidbody& BodyOf(platform::GameObject& object) {
    return *object.GetComponent<platform::Rigidbody>();
  }

  // The default mask has all bits set, so no layer is left out.
  bool Cast(platform::Vector3 origin, platform::Vector3 direction, platform::RaycastHit& hit,
            float maxDistance = 1000.0f, int layerMask = ~0) {
    return physics().Raycast({origin, direction}, maxDistance, layerMask, hit);
  }
  // The object a ray straight down from high above `x, z` hits first.
  platform::GameObject* Below(float x, float z) {
    // The ray starts at y = 100 and is 1000 long, so it ends at y = -900 and misses things wholly
    // above its start. The hit is read only when the cast succeeds.
    platform::RaycastHit hit;
    return Cast({x, 100.0f, z}, platform::Vector3::down(), hit) ? hit.gameObject : nullptr;
  }
};

}  // namespace testing_support
