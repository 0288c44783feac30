#pragma once

// Conversions between the engine's maths and Bullet's. Internal to the
// physics module, the only place that includes Bullet.

#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"

namespace platform {

inline btVector3 ToBullet(Vector3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBullet(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Vector3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quaternion FromBullet(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

inline bool IsFinite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
// A rotation Bullet can turn into a matrix: finite and not all zero.
inline bool IsUsableRotation(Quaternion q) {
  const float lengthSquared = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
  return std::isfinite(lengthSquared) && lengthSquared > 1e-12f;
}

}  // namespace platform
