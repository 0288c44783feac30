#pragma once

#include <array>

#include "platform/core/Vector3.h"
#include "platform/render/Matrix4x4.h"

namespace platform {

// What a camera's view-projection matrix shows (GL clip space, -w to w on
// every axis), as six planes facing inwards. Used to leave out what no
// camera would draw before the vertex stage spends anything on it.
class Frustum {
 public:
  explicit Frustum(const Matrix4x4& viewProjection);

  // False only where the sphere lies wholly outside one of the planes. Near
  // the frustum's edges a sphere just outside may still pass, which costs a
  // draw the clipper throws away, never a missing one.
  bool MayShow(Vector3 centre, float radius) const;

 private:
  struct Plane {
    Vector3 normal;  // unit length, inwards
    float offset;    // signed distance = dot(normal, point) + offset
  };
  std::array<Plane, 6> planes_;
};

}  // namespace platform
