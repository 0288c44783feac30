/*
 * Finds points along a ray; distance is true length because direction is unit.
 */
#pragma once

#include "platform/core/Vector3.h"

namespace platform {

struct Ray {
  Vector3 origin;
  Vector3 direction;  // unit length

  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace platform
