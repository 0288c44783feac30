/*
 * Checks Vector3 arithmetic, its axes, and the limits its interpolation and movement helpers keep.
 * Each test builds its own vectors and shares no state with the others. Results that carry
 * rounding error, such as those of Slerp and RotateTowards, are compared within a tolerance
 * through ExpectNear or EXPECT_NEAR.
 */
#include "platform/core/Vector3.h"

#include <gtest/gtest.h>

#include "platform/core/Vector2.h"

namespace platform {
namespace {

// Compares by component, so a failure names the axis that is off.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(Vector3Test, ArithmeticAndIndexing) {
  Vector3 v{1.0f, 2.0f, 3.0f};
  EXPECT_EQ(v + Vector3::one(), Vector3(2.0f, 3.0f, 4.0f));
  EXPECT_EQ(2.0f * v, v * 2.0f);
  EXPECT_EQ(v / 2.0f, Vector3(0.5f, 1.0f, 1.5f));
  EXPECT_EQ(-v, Vector3(-1.0f, -2.0f, -3.0f));
  v[2] = 7.0f;
  EXPECT_FLOAT_EQ(v[2], 7.0f);
  EXPECT_NE(v, Vector3::zero());
  EXPECT_EQ(Vector3(), Vector3::zero());
}

TEST(Vector3Test, AxesFormLeftHandedBasis) {
  // The argument order matters: swapping the two would negate the result.
  EXPECT_EQ(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward());
  EXPECT_EQ(Vector3::Cross(Vector3::up(), Vector3::forward()), Vector3::right());
  EXPECT_FLOAT_EQ(Vector3::Dot(Vector3::right(), Vector3::forward()), 0.0f);
}

TEST(Vector3Test, NormalizeLeavesTinyVectorsAtZero) {
  EXPECT_FLOAT_EQ(Vector3(3.0f, 0.0f, 4.0f).magnitude(), 5.0f);
  ExpectNear(Vector3(3.0f, 0.0f, 4.0f).normalized(), {0.6f, 0.0f, 0.8f});
  // A length of 1e-7 counts as zero, so the result is the zero vector and not (1, 0, 0).
  EXPECT_EQ(Vector3(1e-7f, 0.0f, 0.0f).normalized(), Vector3::zero());
  Vector3 v{0.0f, 0.0f, 9.0f};
  v.Normalize();
  EXPECT_EQ(v, Vector3::forward());
}

TEST(Vector3Test, MoveTowardsNeverOvershoots) {
  const Vector3 target{3.0f, 4.0f, 0.0f};
  Vector3 position;
  // The target is 5 away. Four full steps cover 4.4, the fifth covers the last 0.6, and the sixth
  // must stay put.
  for (int i = 0; i < 6; ++i) {
    const Vector3 next = Vector3::MoveTowards(position, target, 1.1f);
    ASSERT_LE(Vector3::Distance(position, next), 1.1f + 1e-5f);
    ASSERT_LE(Vector3::Distance(next, target), Vector3::Distance(position, target));
    position = next;
  }
  EXPECT_EQ(position, target);
}

TEST(Vector3Test, LerpClampsAndClampMagnitudeCaps) {
  const Vector3 a{0.0f, 0.0f, 0.0f};
  const Vector3 b{2.0f, 4.0f, 6.0f};
  EXPECT_EQ(Vector3::Lerp(a, b, 0.5f), Vector3(1.0f, 2.0f, 3.0f));
  EXPECT_EQ(Vector3::Lerp(a, b, 5.0f), b);
  EXPECT_EQ(Vector3::Lerp(a, b, -5.0f), a);
  EXPECT_EQ(Vector3::LerpUnclamped(a, b, 2.0f), 2.0f * b);
  // The length of b is about 7.48 and is cut to 2; that of one() is about 1.73, under the cap, so
  // it passes unchanged.
  EXPECT_FLOAT_EQ(Vector3::ClampMagnitude(b, 2.0f).magnitude(), 2.0f);
  EXPECT_EQ(Vector3::ClampMagnitude(Vector3::one(), 2.0f), Vector3::one());
}

TEST(Vector3Test, ProjectionAndReflection) {
  const Vector3 v{2.0f, 3.0f, 4.0f};
  // The length of the axis drops out: the dot product 15 over the squared length 25, times 5,
  // gives 3.
  EXPECT_EQ(Vector3::Project(v, Vector3::up() * 5.0f), Vector3(0.0f, 3.0f, 0.0f));
  EXPECT_EQ(Vector3::ProjectOnPlane(v, Vector3::up()), Vector3(2.0f, 0.0f, 4.0f));
  // A zero axis has no direction and would mean dividing by zero; the answer is the zero vector.
  EXPECT_EQ(Vector3::Project(v, Vector3::zero()), Vector3::zero());
  EXPECT_EQ(Vector3::Reflect({1.0f, -1.0f, 0.0f}, Vector3::up()), Vector3(1.0f, 1.0f, 0.0f));
  EXPECT_EQ(Vector3::Scale(v, {2.0f, 0.0f, -1.0f}), Vector3(4.0f, 0.0f, -4.0f));
  EXPECT_EQ(Vector3::Min(v, {3.0f, 1.0f, 4.0f}), Vector3(2.0f, 1.0f, 4.0f));
  EXPECT_EQ(Vector3::Max(v, {3.0f, 1.0f, 4.0f}), Vector3(3.0f, 3.0f, 4.0f));
}

TEST(Vector3Test, AngleInDegrees) {
  EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::forward(), Vector3::right()), 90.0f);
  EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::forward(), Vector3::back()), 180.0f);
  EXPECT_NEAR(Vector3::Angle(Vector3::forward(), {1.0f, 0.0f, 1.0f}), 45.0f, 1e-4f);
  EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::zero(), Vector3::up()), 0.0f);
}

TEST(Vector3Test, SlerpOfUnitDirectionsStaysUnitAndTurnsEvenly) {
  // The second pair points in opposite directions, where the plane of the turn is not unique. The
  // checks therefore fix only length and angle, not the path.
  const Vector3 pairs[][2] = {
      {Vector3::forward(), Vector3::right()},
      {Vector3::forward(), Vector3::back()},
      {Vector3{1.0f, 2.0f, 3.0f}.normalized(), Vector3{-3.0f, 0.5f, 1.0f}.normalized()},
  };
  for (const auto& pair : pairs) {
    const float total = Vector3::Angle(pair[0], pair[1]);
    // 0.125 is exact in binary, so the sum reaches 1.0 exactly and the end point is tested too.
    for (float t = 0.0f; t <= 1.0f; t += 0.125f) {
      const Vector3 v = Vector3::Slerp(pair[0], pair[1], t);
      EXPECT_NEAR(v.magnitude(), 1.0f, 1e-5f);
      EXPECT_NEAR(Vector3::Angle(pair[0], v), total * t, 0.05f);
    }
  }
  ExpectNear(Vector3::Slerp(Vector3::forward(), Vector3::right(), 0.5f), Vector3{1.0f, 0.0f, 1.0f}.normalized());
}

TEST(Vector3Test, SlerpLerpsLengthAndClampsParameter) {
  const Vector3 a = Vector3::forward() * 2.0f;
  const Vector3 b = Vector3::right() * 4.0f;
  // Length is blended apart from direction: halfway between 2 and 4 is 3. A straight lerp would
  // give (2, 0, 1), about 2.24 long.
  EXPECT_NEAR(Vector3::Slerp(a, b, 0.5f).magnitude(), 3.0f, 1e-5f);
  ExpectNear(Vector3::Slerp(a, b, 3.0f), b);
  ExpectNear(Vector3::Slerp(a, b, -3.0f), a);
}

TEST(Vector3Test, RotateTowardsTurnsByAtMostTheStep) {
  const Vector3 from = Vector3::forward();
  const Vector3 to = Vector3::right() * 3.0f;
  // The turn is limited to 30 degrees and the change of length to 0.5, so length 1 grows to 1.5 on
  // its way to 3.
  const Vector3 step = Vector3::RotateTowards(from, to, 30.0f, 0.5f);
  EXPECT_NEAR(Vector3::Angle(from, step), 30.0f, 1e-3f);
  EXPECT_NEAR(step.magnitude(), 1.5f, 1e-5f);
  // Both limits exceed what is left, 90 degrees and 2 units, so the result lands on the target.
  ExpectNear(Vector3::RotateTowards(from, to, 120.0f, 10.0f), to);
}

TEST(Vector3Test, ConvertsToAndFromVector2) {
  const Vector3 v{1.0f, 2.0f, 3.0f};
  EXPECT_EQ(Vector2(v), Vector2(1.0f, 2.0f));
  EXPECT_EQ(Vector3(Vector2(4.0f, 5.0f)), Vector3(4.0f, 5.0f, 0.0f));
}

}  // namespace
}  // namespace platform
