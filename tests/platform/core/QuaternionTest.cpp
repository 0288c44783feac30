/*
 * Checks rotations built from Euler angles, from an axis and angle, from look directions and from
 * pairs of directions, and the ways of combining, inverting and blending them. A rotation is often
 * judged by where it sends a known vector, because a quaternion and its negation turn vectors
 * alike; ExpectNear compares the resulting components. Quaternions are compared directly where two
 * ways of computing a rotation should agree. The Euler tests fix the sign and order of turns that
 * the expected values of the other tests rely on.
 */
#include "platform/core/Quaternion.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// The tolerance applies to each component, not to the distance between the vectors. The default
// suits vectors of about unit length; angles in degrees are given a looser one.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(QuaternionTest, DefaultIsIdentity) {
  EXPECT_EQ(Quaternion(), Quaternion::identity());
  EXPECT_EQ(Quaternion() * Vector3(1.0f, 2.0f, 3.0f), Vector3(1.0f, 2.0f, 3.0f));
}

struct EulerCase {
  Vector3 degrees;
  Vector3 input;
  Vector3 expected;
};

TEST(QuaternionTest, EulerTurnsAxesTheEngineWay) {
  // A positive turn about y takes forward to right, about x forward to down, and about z right to
  // up. The last row depends on the order: x takes up to forward, then y takes it to right,
  // whereas y first would leave it at forward.
  const EulerCase cases[] = {
      {{0.0f, 90.0f, 0.0f}, Vector3::forward(), Vector3::right()},
      {{90.0f, 0.0f, 0.0f}, Vector3::forward(), Vector3::down()},
      {{0.0f, 0.0f, 90.0f}, Vector3::right(), Vector3::up()},
      {{0.0f, -90.0f, 0.0f}, Vector3::forward(), Vector3::left()},
      {{0.0f, 180.0f, 0.0f}, Vector3::forward(), Vector3::back()},
      // z first, then x, then y: right -> up -> (x 90) forward -> (y 90) right.
      {{90.0f, 90.0f, 90.0f}, Vector3::right(), Vector3::right()},
      {{90.0f, 90.0f, 0.0f}, Vector3::up(), Vector3::right()},
  };
  for (const EulerCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.degrees.x << "," << c.degrees.y << "," << c.degrees.z);
    ExpectNear(Quaternion::Euler(c.degrees) * c.input, c.expected);
  }
}

TEST(QuaternionTest, EulerAnglesRoundTrip) {
  // These triples are already in the form that eulerAngles returns, within 0 to 360 and with x
  // less than a quarter turn from level, so the same numbers must come back.
  const Vector3 cases[] = {
      {0.0f, 0.0f, 0.0f},    {30.0f, 45.0f, 60.0f}, {10.0f, 200.0f, 300.0f},
      {350.0f, 5.0f, 1.0f},  {0.0f, 270.0f, 0.0f},  {80.0f, 120.0f, 170.0f},
  };
  for (const Vector3& degrees : cases) {
    SCOPED_TRACE(testing::Message() << degrees.x << "," << degrees.y << "," << degrees.z);
    ExpectNear(Quaternion::Euler(degrees).eulerAngles(), degrees, 1e-3f);
  }
}

TEST(QuaternionTest, EulerAnglesAreWrappedAndDescribeTheSameRotation) {
  // Here the numbers may change although the rotation does not. Negative angles come back wrapped,
  // x = 100 has another triple for the same turn, and at x = 90 or -90 the y and z turns share one
  // axis, so many triples fit.
  const Vector3 cases[] = {{-30.0f, -45.0f, -60.0f}, {100.0f, 0.0f, 0.0f}, {90.0f, 30.0f, 0.0f}, {-90.0f, 0.0f, 40.0f}};
  for (const Vector3& degrees : cases) {
    SCOPED_TRACE(testing::Message() << degrees.x << "," << degrees.y << "," << degrees.z);
    const Quaternion q = Quaternion::Euler(degrees);
    const Vector3 e = q.eulerAngles();
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(e[i], 0.0f);
      EXPECT_LT(e[i], 360.0f);
    }
    // Compares the rotations instead of the triples, by the angle left between them.
    EXPECT_LT(Quaternion::Angle(q, Quaternion::Euler(e)), 0.05f);
  }
}

TEST(QuaternionTest, AngleAxisAndComposition) {
  const Quaternion yaw = Quaternion::AngleAxis(90.0f, Vector3::up());
  EXPECT_EQ(yaw, Quaternion::Euler(0.0f, 90.0f, 0.0f));
  // a * b applies b first.
  const Quaternion pitch = Quaternion::AngleAxis(90.0f, Vector3::right());
  ExpectNear((yaw * pitch) * Vector3::forward(), yaw * (pitch * Vector3::forward()));
  // The pitch sends forward to down, and a yaw about the vertical leaves that alone. The other
  // order would end at right, so this tells the two apart.
  ExpectNear((yaw * pitch) * Vector3::forward(), Vector3::down());
  // A zero axis gives nothing to turn about, so the angle is ignored and the result is the
  // identity.
  EXPECT_EQ(Quaternion::AngleAxis(45.0f, Vector3::zero()), Quaternion::identity());
}

TEST(QuaternionTest, InverseUndoes) {
  const Quaternion q = Quaternion::Euler(20.0f, 70.0f, -35.0f);
  const Vector3 v{1.0f, -2.0f, 0.5f};
  ExpectNear(Quaternion::Inverse(q) * (q * v), v);
  EXPECT_EQ(q * Quaternion::Inverse(q), Quaternion::identity());
}

TEST(QuaternionTest, LookRotationPointsForwardAlongTheGivenDirection) {
  // Up and down lie along the direction that normally settles the roll, so the roll is open there
  // and only the forward direction is checked.
  const Vector3 directions[] = {Vector3::right(), Vector3::back(), Vector3{1.0f, 1.0f, 1.0f}.normalized(),
                                Vector3::up(), Vector3::down()};
  for (const Vector3& direction : directions) {
    SCOPED_TRACE(testing::Message() << direction.x << "," << direction.y << "," << direction.z);
    ExpectNear(Quaternion::LookRotation(direction) * Vector3::forward(), direction);
  }
  const Quaternion look = Quaternion::LookRotation(Vector3::right());
  ExpectNear(look * Vector3::up(), Vector3::up());
  EXPECT_EQ(look, Quaternion::Euler(0.0f, 90.0f, 0.0f));
  EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
  // The second argument settles the roll: forward stays put while up is turned to right.
  ExpectNear(Quaternion::LookRotation(Vector3::forward(), Vector3::right()) * Vector3::up(), Vector3::right());
}

TEST(QuaternionTest, FromToRotationTurnsOneDirectionOntoAnother) {
  // For opposite directions the cross product is zero and many axes would do, so the test asks
  // only where the first direction lands. The equal pair also has a zero cross product, but needs
  // no turn.
  const Vector3 pairs[][2] = {
      {Vector3::forward(), Vector3::right()},
      {Vector3::up(), Vector3{1.0f, 2.0f, -3.0f}.normalized()},
      {Vector3::forward(), Vector3::back()},
      {Vector3::right(), Vector3::left()},
      {Vector3::up(), Vector3::up()},
  };
  for (const auto& pair : pairs) {
    ExpectNear(Quaternion::FromToRotation(pair[0], pair[1]) * pair[0], pair[1]);
  }
}

TEST(QuaternionTest, SlerpHalfwayHalvesTheAngle) {
  const Quaternion a = Quaternion::Euler(0.0f, 10.0f, 0.0f);
  const Quaternion b = Quaternion::Euler(0.0f, 130.0f, 0.0f);
  // The two headings are 120 degrees apart, so halfway is 60 from each, at 10 + 60 = 70.
  const Quaternion half = Quaternion::Slerp(a, b, 0.5f);
  EXPECT_NEAR(Quaternion::Angle(a, half), 60.0f, 1e-3f);
  EXPECT_NEAR(Quaternion::Angle(half, b), 60.0f, 1e-3f);
  EXPECT_EQ(half, Quaternion::Euler(0.0f, 70.0f, 0.0f));
  // Parameters outside 0 to 1 are clamped to the ends.
  EXPECT_EQ(Quaternion::Slerp(a, b, 2.0f), b);
  EXPECT_EQ(Quaternion::Slerp(a, b, -1.0f), a);
  // By symmetry a straight blend and the arc meet at the midpoint, so they can be compared here;
  // at other points between the ends they would differ.
  EXPECT_EQ(Quaternion::Lerp(a, b, 0.5f), half);
}

TEST(QuaternionTest, SlerpTakesTheShortWayRound) {
  const Quaternion a = Quaternion::Euler(0.0f, 350.0f, 0.0f);
  const Quaternion b = Quaternion::Euler(0.0f, 10.0f, 0.0f);
  // From 350 to 10 is 20 degrees through 0, so halfway faces forward. Going the long way round
  // would face back.
  ExpectNear(Quaternion::Slerp(a, b, 0.5f) * Vector3::forward(), Vector3::forward());
  ExpectNear(Quaternion::Lerp(a, b, 0.5f) * Vector3::forward(), Vector3::forward());
}

TEST(QuaternionTest, AngleIgnoresSign) {
  const Quaternion q = Quaternion::Euler(0.0f, 40.0f, 0.0f);
  // Flipping all four components leaves the rotation unchanged but makes the dot product with q
  // -1, so the sign has to be dropped before an angle is taken from it.
  const Quaternion negated{-q.x, -q.y, -q.z, -q.w};
  EXPECT_FLOAT_EQ(Quaternion::Angle(q, negated), 0.0f);
  EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), q), 40.0f, 1e-3f);
}

TEST(QuaternionTest, RotateTowardsStepsWithoutPassing) {
  const Quaternion from = Quaternion::identity();
  const Quaternion to = Quaternion::Euler(0.0f, 90.0f, 0.0f);
  Quaternion current = from;
  // Three steps of 25 reach 75 degrees, and the fourth has only 15 left, so it must stop at 90 and
  // not go on to 100.
  for (int i = 0; i < 4; ++i) {
    const Quaternion next = Quaternion::RotateTowards(current, to, 25.0f);
    EXPECT_LE(Quaternion::Angle(current, next), 25.0f + 1e-3f);
    current = next;
  }
  EXPECT_EQ(current, to);
  EXPECT_NEAR(Quaternion::Angle(from, Quaternion::RotateTowards(from, to, 25.0f)), 25.0f, 1e-3f);
}

TEST(QuaternionTest, NormalizeScalesToUnitLength) {
  // The length is the square root of 8, so both parts become about 0.707, a quarter turn about y.
  const Quaternion q = Quaternion{0.0f, 2.0f, 0.0f, 2.0f}.normalized();
  EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-6f);
  EXPECT_EQ(q, Quaternion::Euler(0.0f, 90.0f, 0.0f));
  // A zero quaternion has no length to divide by and becomes the identity.
  EXPECT_EQ(Quaternion::Normalize({0.0f, 0.0f, 0.0f, 0.0f}), Quaternion::identity());
}

}  // namespace
}  // namespace platform
