#pragma once

#include <array>

#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"
#include "platform/core/Vector4.h"

namespace platform {

// A 4x4 matrix for column vectors (p' = M * p), stored column by column so
// data() goes to glUniformMatrix4fv as it is. View space is left-handed like
// the world: the camera looks along +z with y up. The projections map view
// depth near..far to -1..1, as OpenGL's clip space expects.
struct Matrix4x4 {
  std::array<float, 16> m{};

  static constexpr Matrix4x4 identity() {
    Matrix4x4 result;
    result.m[0] = result.m[5] = result.m[10] = result.m[15] = 1.0f;
    return result;
  }

  constexpr float& operator()(int row, int column) { return m[static_cast<std::size_t>(column * 4 + row)]; }
  constexpr float operator()(int row, int column) const { return m[static_cast<std::size_t>(column * 4 + row)]; }
  const float* data() const { return m.data(); }

  static Matrix4x4 Translate(Vector3 offset);
  static Matrix4x4 Rotate(Quaternion rotation);
  static Matrix4x4 Scale(Vector3 scale);
  // Scales first, then rotates, then translates.
  static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
  static Matrix4x4 Perspective(float verticalFovDegrees, float aspect, float nearPlane, float farPlane);
  static Matrix4x4 Ortho(float left, float right, float bottom, float top, float nearPlane, float farPlane);
  // The view matrix of an eye at `eye` looking at `target`: world to view space.
  static Matrix4x4 LookAt(Vector3 eye, Vector3 target, Vector3 up = Vector3::up());

  // All zeros for a singular matrix, so a bad inverse shows instead of
  // passing for a plausible transform.
  Matrix4x4 inverse() const;
  Matrix4x4 transpose() const;
  float determinant() const;

  Vector4 operator*(Vector4 v) const;
  // With the perspective divide; for projecting points.
  Vector3 MultiplyPoint(Vector3 point) const;
  // Affine only (no divide); cheaper for transforms without projection.
  Vector3 MultiplyPoint3x4(Vector3 point) const;
  // Ignores translation; for directions.
  Vector3 MultiplyVector(Vector3 direction) const;

  friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
  friend bool operator==(const Matrix4x4& a, const Matrix4x4& b) { return a.m == b.m; }
};

}  // namespace platform
