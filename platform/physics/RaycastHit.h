#pragma once

#include "platform/core/Vector3.h"

namespace platform {

class Collider;
class GameObject;

struct RaycastHit {
  Vector3 point;
  Vector3 normal;  // unit length, facing back along the ray
  float distance = 0.0f;
  Collider* collider = nullptr;
  GameObject* gameObject = nullptr;
};

}  // namespace platform
