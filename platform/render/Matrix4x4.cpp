/*
 * Builds transforms and projections and applies, combines and inverts them. The builders fill
 * entries by (row, column), starting from the identity where the last row must stay 0, 0, 0, 1,
 * and from zeros for the perspective matrix, whose last row differs. Products apply the right-hand
 * matrix first, an order that TRS and LookAt depend on. The inverse and the determinant share one
 * set of 2x2 minors.
 */
#include "platform/render/Matrix4x4.h"

#include "platform/core/Mathf.h"

namespace platform {

Matrix4x4 Matrix4x4::Translate(Vector3 offset) {
  Matrix4x4 result = identity();
  result(0, 3) = offset.x;
  result(1, 3) = offset.y;
  result(2, 3) = offset.z;
  return result;
}

Matrix4x4 Matrix4x4::Rotate(Quaternion rotation) {
  // Normalizing keeps a drifted quaternion from adding scale to the matrix.
  const Quaternion q = Quaternion::Normalize(rotation);
  // Each column is where the rotation sends one axis, since a matrix times a unit axis picks out
  // that column.
  const Vector3 columns[3] = {q * Vector3::right(), q * Vector3::up(), q * Vector3::forward()};
  Matrix4x4 result = identity();
  for (int column = 0; column < 3; ++column) {
    for (int row = 0; row < 3; ++row) result(row, column) = columns[column][row];
  }
  return result;
}

Matrix4x4 Matrix4x4::Scale(Vector3 scale) {
  Matrix4x4 result = identity();
  result(0, 0) = scale.x;
  result(1, 1) = scale.y;
  result(2, 2) = scale.z;
  return result;
}

Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
  return Translate(position) * Rotate(rotation) * Scale(scale);
}

Matrix4x4 Matrix4x4::Perspective(float verticalFovDegrees, float aspect, float nearPlane, float farPlane) {
  // Scales the view's top edge to 1: a 90 degree view gives 1, a 60 degree view about 1.73. The
  // angle must lie between 0 and 180.
  const float focal = 1.0f / Mathf::Tan(verticalFovDegrees * Mathf::Deg2Rad * 0.5f);
  const float depth = farPlane - nearPlane;
  Matrix4x4 result;
  result(0, 0) = focal / aspect;
  result(1, 1) = focal;
  // These two terms put near at -1 and far at 1 after the divide by w. With near 1 and far 3 they
  // are 2 and -3: depth 1 gives (2 - 3) / 1 = -1, depth 3 gives (6 - 3) / 3 = 1. Equal planes
  // would divide by zero.
  result(2, 2) = (farPlane + nearPlane) / depth;
  result(2, 3) = -2.0f * farPlane * nearPlane / depth;
  // Copies view depth into w, so the later divide shrinks distant things; it is positive because
  // the view looks along +z.
  result(3, 2) = 1.0f;
  return result;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float nearPlane, float farPlane) {
  Matrix4x4 result = identity();
  // Each axis is scaled to a length of 2 and then centred. With left -2 and right 6, the scale is
  // 0.25 and the offset -0.5, so -2 maps to -1 and 6 to 1. Opposite sides must differ.
  result(0, 0) = 2.0f / (right - left);
  result(1, 1) = 2.0f / (top - bottom);
  result(2, 2) = 2.0f / (farPlane - nearPlane);
  result(0, 3) = -(right + left) / (right - left);
  result(1, 3) = -(top + bottom) / (top - bottom);
  result(2, 3) = -(farPlane + nearPlane) / (farPlane - nearPlane);
  return result;
}

Matrix4x4 Matrix4x4::LookAt(Vector3 eye, Vector3 target, Vector3 up) {
  // The same basis Transform::LookAt builds, so a camera aimed either way
  // sees the same picture.
  const Quaternion facing = Quaternion::LookRotation(target - eye, up);
  return Rotate(Quaternion::Inverse(facing)) * Translate(-eye);
}

Matrix4x4 Matrix4x4::transpose() const {
  Matrix4x4 result;
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) result(row, column) = (*this)(column, row);
  }
  return result;
}

namespace {

// The 2x2 minors of the two upper and the two lower rows, shared by the
// determinant and the inverse.
struct Minors {
  // Both sets take the column pairs 01, 02, 03, 12, 13, 23 in that order; s comes from rows 0 and
  // 1, c from rows 2 and 3.
  float s0, s1, s2, s3, s4, s5;
  float c0, c1, c2, c3, c4, c5;

  explicit Minors(const Matrix4x4& a) {
    s0 = a(0, 0) * a(1, 1) - a(1, 0) * a(0, 1);
    s1 = a(0, 0) * a(1, 2) - a(1, 0) * a(0, 2);
    s2 = a(0, 0) * a(1, 3) - a(1, 0) * a(0, 3);
    s3 = a(0, 1) * a(1, 2) - a(1, 1) * a(0, 2);
    s4 = a(0, 1) * a(1, 3) - a(1, 1) * a(0, 3);
    s5 = a(0, 2) * a(1, 3) - a(1, 2) * a(0, 3);
    c5 = a(2, 2) * a(3, 3) - a(3, 2) * a(2, 3);
    c4 = a(2, 1) * a(3, 3) - a(3, 1) * a(2, 3);
    c3 = a(2, 1) * a(3, 2) - a(3, 1) * a(2, 2);
    c2 = a(2, 0) * a(3, 3) - a(3, 0) * a(2, 3);
    c1 = a(2, 0) * a(3, 2) - a(3, 0) * a(2, 2);
    c0 = a(2, 0) * a(3, 1) - a(3, 0) * a(2, 1);
  }

  // Pairs each upper minor with the lower one of the two remaining columns, so s0 goes with c5.
  // The signs belong to those pairings and must change with them.
  float determinant() const { return s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0; }
};

}  // namespace

float Matrix4x4::determinant() const { return Minors(*this).determinant(); }

Matrix4x4 Matrix4x4::inverse() const {
  const Matrix4x4& a = *this;
  const Minors n(a);
  const float det = n.determinant();
  // The limit is absolute, and the determinant shrinks with the cube of a uniform scale: 1e-6
  // gives 1e-18 and still inverts, 1e-7 gives 1e-21 and returns zeros.
  if (Mathf::Abs(det) < 1e-20f) return {};
  const float k = 1.0f / det;
  Matrix4x4 r;
  // Each entry is a signed 3x3 cofactor, already transposed, over the determinant. The first two
  // columns use the lower minors, the last two the upper ones. Scaling all axes by 2 gives 2 * 2 /
  // 8 = 0.5 here.
  r(0, 0) = (a(1, 1) * n.c5 - a(1, 2) * n.c4 + a(1, 3) * n.c3) * k;
  r(0, 1) = (-a(0, 1) * n.c5 + a(0, 2) * n.c4 - a(0, 3) * n.c3) * k;
  r(0, 2) = (a(3, 1) * n.s5 - a(3, 2) * n.s4 + a(3, 3) * n.s3) * k;
  r(0, 3) = (-a(2, 1) * n.s5 + a(2, 2) * n.s4 - a(2, 3) * n.s3) * k;
  r(1, 0) = (-a(1, 0) * n.c5 + a(1, 2) * n.c2 - a(1, 3) * n.c1) * k;
  r(1, 1) = (a(0, 0) * n.c5 - a(0, 2) * n.c2 + a(0, 3) * n.c1) * k;
  r(1, 2) = (-a(3, 0) * n.s5 + a(3, 2) * n.s2 - a(3, 3) * n.s1) * k;
  r(1, 3) = (a(2, 0) * n.s5 - a(2, 2) * n.s2 + a(2, 3) * n.s1) * k;
  r(2, 0) = (a(1, 0) * n.c4 - a(1, 1) * n.c2 + a(1, 3) * n.c0) * k;
  r(2, 1) = (-a(0, 0) * n.c4 + a(0, 1) * n.c2 - a(0, 3) * n.c0) * k;
  r(2, 2) = (a(3, 0) * n.s4 - a(3, 1) * n.s2 + a(3, 3) * n.s0) * k;
  r(2, 3) = (-a(2, 0) * n.s4 + a(2, 1) * n.s2 - a(2, 3) * n.s0) * k;
  r(3, 0) = (-a(1, 0) * n.c3 + a(1, 1) * n.c1 - a(1, 2) * n.c0) * k;
  r(3, 1) = (a(0, 0) * n.c3 - a(0, 1) * n.c1 + a(0, 2) * n.c0) * k;
  r(3, 2) = (-a(3, 0) * n.s3 + a(3, 1) * n.s1 - a(3, 2) * n.s0) * k;
  r(3, 3) = (a(2, 0) * n.s3 - a(2, 1) * n.s1 + a(2, 2) * n.s0) * k;
  return r;
}

Vector4 Matrix4x4::operator*(Vector4 v) const {
  const Matrix4x4& a = *this;
  return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z + a(0, 3) * v.w,
          a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z + a(1, 3) * v.w,
          a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z + a(2, 3) * v.w,
          a(3, 0) * v.x + a(3, 1) * v.y + a(3, 2) * v.z + a(3, 3) * v.w};
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 point) const {
  const Vector4 clip = *this * Vector4{point.x, point.y, point.z, 1.0f};
  // A point level with a perspective camera has w of 0; dividing by 1 keeps it finite, though its
  // position then means little.
  const float w = clip.w != 0.0f ? clip.w : 1.0f;
  return {clip.x / w, clip.y / w, clip.z / w};
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 point) const {
  const Vector4 moved = *this * Vector4{point.x, point.y, point.z, 1.0f};
  // Dropping w is right only while the last row is 0, 0, 0, 1, as in TRS and view matrices.
  return {moved.x, moved.y, moved.z};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 direction) const {
  // A w of 0 cancels the translation column. Scale still applies, so a unit direction may change
  // length.
  const Vector4 turned = *this * Vector4{direction.x, direction.y, direction.z, 0.0f};
  return {turned.x, turned.y, turned.z};
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
  Matrix4x4 result;
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      float sum = 0.0f;
      for (int k = 0; k < 4; ++k) sum += a(row, k) * b(k, column);
      result(row, column) = sum;
    }
  }
  return result;
}

}  // namespace platform
