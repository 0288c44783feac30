#include "platform/render/Frustum.h"

namespace platform {

Frustum::Frustum(const Matrix4x4& m) {
  // A point is inside where -w <= x, y, z <= w: each side is the last row
  // plus or minus one of the others.
  for (int axis = 0; axis < 3; ++axis) {
    for (int side = 0; side < 2; ++side) {
      const float sign = side == 0 ? 1.0f : -1.0f;
      const Vector3 normal{m(3, 0) + sign * m(axis, 0), m(3, 1) + sign * m(axis, 1), m(3, 2) + sign * m(axis, 2)};
      const float offset = m(3, 3) + sign * m(axis, 3);
      const float length = normal.magnitude();
      planes_[static_cast<std::size_t>(axis * 2 + side)] =
          length > 0.0f ? Plane{normal / length, offset / length} : Plane{Vector3::zero(), 0.0f};
    }
  }
}

bool Frustum::MayShow(Vector3 centre, float radius) const {
  for (const Plane& plane : planes_) {
    if (Vector3::Dot(plane.normal, centre) + plane.offset < -radius) return false;
  }
  return true;
}

}  // namespace platform
