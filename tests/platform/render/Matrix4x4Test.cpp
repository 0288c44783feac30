/*
 * Checks the matrix against the engine's conventions: column-major storage, a left-handed space
 * looking along +z, and clip depth from -1 to 1. Most tests build a matrix with a factory, push a
 * point of known destination through it and compare within a tolerance, since the trigonometry and
 * division round.
 */
#include "platform/render/Matrix4x4.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

void ExpectMatrixNear(const Matrix4x4& actual, const Matrix4x4& expected, float tolerance = 1e-5f) {
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      EXPECT_NEAR(actual(row, column), expected(row, column), tolerance) << "row " << row << " column " << column;
    }
  }
}

TEST(Matrix4x4Test, StoresColumnsContiguouslyForTheRenderer) {
  const Matrix4x4 moved = Matrix4x4::Translate({1.0f, 2.0f, 3.0f});
  // Element (row, column) sits at column * 4 + row, so the last column, which carries the move,
  // fills indices 12 to 15.
  EXPECT_EQ(moved.data()[12], 1.0f);
  EXPECT_EQ(moved.data()[13], 2.0f);
  EXPECT_EQ(moved.data()[14], 3.0f);
  EXPECT_EQ(moved.data()[15], 1.0f);
}

TEST(Matrix4x4Test, TrsScalesThenRotatesThenTranslates) {
  const Quaternion turn = Quaternion::Euler(0.0f, 90.0f, 0.0f);
  const Matrix4x4 trs = Matrix4x4::TRS({10.0f, 0.0f, 0.0f}, turn, {2.0f, 2.0f, 2.0f});
  // Forward one unit: doubled, turned to +x by the yaw, then moved.
  EXPECT_TRUE(Vector3::Approximately(trs.MultiplyPoint3x4(Vector3::forward()), {12.0f, 0.0f, 0.0f}));
  // A direction has no position, so the move by 10 is left out and only the doubling and the turn
  // remain.
  EXPECT_TRUE(Vector3::Approximately(trs.MultiplyVector(Vector3::forward()), {2.0f, 0.0f, 0.0f}));
  EXPECT_TRUE(Vector3::Approximately(trs.MultiplyPoint3x4(Vector3::forward()),
                                     (Matrix4x4::Translate({10.0f, 0.0f, 0.0f}) * Matrix4x4::Rotate(turn) *
                                      Matrix4x4::Scale({2.0f, 2.0f, 2.0f}))
                                         .MultiplyPoint3x4(Vector3::forward())));
}

TEST(Matrix4x4Test, InverseUndoesTransformsAndProjections) {
  const Matrix4x4 cases[] = {
      Matrix4x4::TRS({1.0f, -2.0f, 5.0f}, Quaternion::Euler(30.0f, 45.0f, 10.0f), {1.0f, 2.0f, 0.5f}),
      Matrix4x4::Perspective(60.0f, 0.5625f, 0.3f, 1000.0f),
      Matrix4x4::Ortho(-4.0f, 6.0f, -3.0f, 5.0f, 0.1f, 50.0f),
  };
  for (const Matrix4x4& m : cases) {
    // Multiplying in both orders shows the inverse holds from either side; the tolerance is ten
    // times the default because errors add up through inverting and multiplying.
    ExpectMatrixNear(m * m.inverse(), Matrix4x4::identity(), 1e-4f);
    ExpectMatrixNear(m.inverse() * m, Matrix4x4::identity(), 1e-4f);
  }
}

TEST(Matrix4x4Test, SingularMatrixHasAllZeroInverse) {
  // Flattening y makes the determinant 1 * 0 * 1 = 0, so nothing can undo it, and the inverse is
  // all zeros instead of the result of dividing by zero.
  const Matrix4x4 flat = Matrix4x4::Scale({1.0f, 0.0f, 1.0f});
  EXPECT_EQ(flat.determinant(), 0.0f);
  EXPECT_EQ(flat.inverse(), Matrix4x4{});
}

TEST(Matrix4x4Test, ProjectionsMapNearAndFarToTheClipDepthRange) {
  const Matrix4x4 perspective = Matrix4x4::Perspective(60.0f, 1.0f, 0.5f, 100.0f);
  const Matrix4x4 ortho = Matrix4x4::Ortho(-1.0f, 1.0f, -1.0f, 1.0f, 0.5f, 100.0f);
  for (const Matrix4x4& m : {perspective, ortho}) {
    // MultiplyPoint divides by w, which the perspective matrix needs before its depths land on -1
    // and 1; for the orthographic one w stays 1.
    EXPECT_NEAR(m.MultiplyPoint({0.0f, 0.0f, 0.5f}).z, -1.0f, 1e-5f);
    EXPECT_NEAR(m.MultiplyPoint({0.0f, 0.0f, 100.0f}).z, 1.0f, 1e-5f);
  }
  // The top of a 60 degree view at depth 10 is 10 * tan(30 degrees) up.
  EXPECT_NEAR(perspective.MultiplyPoint({0.0f, 10.0f * 0.57735027f, 10.0f}).y, 1.0f, 1e-5f);
}

TEST(Matrix4x4Test, LookAtPutsTheTargetStraightAhead) {
  const Vector3 eye{2.0f, 5.0f, -3.0f};
  const Vector3 target{-1.0f, 0.0f, 4.0f};
  const Matrix4x4 view = Matrix4x4::LookAt(eye, target);
  EXPECT_TRUE(Vector3::Approximately(view.MultiplyPoint3x4(eye), Vector3::zero()));
  // The target is (-3, -5, 7) from the eye, so it lands on the z axis at the square root of 83,
  // about 9.11.
  EXPECT_TRUE(Vector3::Approximately(view.MultiplyPoint3x4(target), {0.0f, 0.0f, Vector3::Distance(eye, target)},
                                     1e-4f));
}

}  // namespace
}  // namespace platform
