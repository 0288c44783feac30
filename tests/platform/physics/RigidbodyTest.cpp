/*
 * Moves single bodies through fixed steps and compares their velocity and position with motion
 * worked out by hand. Two clocks are in use: Step ticks the world by exactly one physics step of
 * 0.02, for results that depend on the number of steps, while Frames and Seconds run ordinary
 * frames and let steps fall due as time adds up. Settings, forces and velocities go in through the
 * body, and results are read from the body or from its object's transform. The later tests cover
 * kinematic, pooled, sleeping and refused cases.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "platform/physics/Physics.h"

namespace {

using platform::ForceMode;
using platform::GameObject;
using platform::LogLevel;
using platform::Rigidbody;
using platform::Vector3;

class RigidbodyTest : public testing_support::PhysicsFixture {
 protected:
  // Exactly one fixed step per call, whatever the accumulator held before.
  void Step() { world.Tick(0.02f); }
  void Steps(int count) {
    for (int i = 0; i < count; ++i) Step();
  }
  // Gravity is off so that only what a test does itself shows in the motion. The warnings checked
  // further down quote the name given here.
  GameObject& FloatingBall(Vector3 position = Vector3::zero()) {
    GameObject& ball = Ball("ball", position);
    BodyOf(ball).SetUseGravity(false);
    return ball;
  }
};

TEST_F(RigidbodyTest, FallsUnderGravityStepByStep) {
  GameObject& ball = Ball("ball", {0.0f, 10.0f, 0.0f});
  Steps(25);
  const float g = platform::Physics::Gravity.y;
  // 25 steps of 0.02 are half a second. The position below tells the stepping order apart: the sum
  // gives 0.13 g, where the smooth formula would give 0.125 g.
  EXPECT_NEAR(BodyOf(ball).velocity().y, g * 0.5f, 1e-4f);
  // Velocity first, then position, each step: y drops by g dt^2 (1 + 2 + ... + 25).
  EXPECT_NEAR(ball.transform().position().y, 10.0f + g * 0.02f * 0.02f * 325.0f, 1e-4f);
}

TEST_F(RigidbodyTest, ABallDroppedOnTheFloorComesToRestOnIt) {
  Floor();
  GameObject& ball = Ball("ball", {0.0f, 3.0f, 0.0f});
  // Long enough to fall, bounce and settle, since the last check wants it nearly still.
  Seconds(4.0f);
  EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
  EXPECT_NEAR(ball.transform().position().x, 0.0f, 1e-3f);
  EXPECT_LT(BodyOf(ball).velocity().magnitude(), 0.05f);
}

TEST_F(RigidbodyTest, OneSecondOfFramesIsFiftyPhysicsSteps) {
  GameObject& ball = FloatingBall();
  BodyOf(ball).SetVelocity({1.0f, 0.0f, 0.0f});
  // A frame is shorter than a step, so some frames run none; the leftover time must carry over for
  // the total to reach 50.
  Frames(60);
  EXPECT_NEAR(ball.transform().position().x, 50 * 0.02f, 1e-5f);
}

TEST_F(RigidbodyTest, ForceModesChangeVelocityAsTheirUnitsSay) {
  struct Case {
    ForceMode mode;
    float expected;  // velocity after one step for (1, 0, 0) on a body of mass 2
  };
  // With force 1 and mass 2: Force gives 0.5 * 0.02 = 0.01, Acceleration leaves out the mass and
  // gives 0.02, Impulse leaves out the time and gives 0.5, VelocityChange leaves out both and
  // gives 1.
  const Case cases[] = {
      {ForceMode::Force, 1.0f / 2.0f * 0.02f},
      {ForceMode::Acceleration, 0.02f},
      {ForceMode::Impulse, 1.0f / 2.0f},
      {ForceMode::VelocityChange, 1.0f},
  };
  for (const Case& c : cases) {
    GameObject& ball = FloatingBall();
    Rigidbody& body = BodyOf(ball);
    body.SetMass(2.0f);
    body.AddForce({1.0f, 0.0f, 0.0f}, c.mode);
    Step();
    EXPECT_NEAR(body.velocity().x, c.expected, 1e-6f) << static_cast<int>(c.mode);
    // Each case puts a ball at the origin, and one left over would overlap and push the next.
    scene().DestroyImmediate(ball);
  }
}

TEST_F(RigidbodyTest, AnImpulseChangesVelocityAtOnceByImpulseOverMass) {
  Rigidbody& body = BodyOf(FloatingBall());
  body.SetMass(4.0f);
  body.SetVelocity({1.0f, 0.0f, 0.0f});
  body.AddForce({0.0f, 2.0f, 8.0f}, ForceMode::Impulse);
  // Read without a step in between: 2 / 4 = 0.5 and 8 / 4 = 2 are added at once, and the x
  // velocity stays.
  const Vector3 velocity = body.velocity();
  EXPECT_FLOAT_EQ(velocity.x, 1.0f);
  EXPECT_FLOAT_EQ(velocity.y, 0.5f);
  EXPECT_FLOAT_EQ(velocity.z, 2.0f);
}

TEST_F(RigidbodyTest, TorqueThatIgnoresMassSpinsAnyBodyAlike) {
  struct Case {
    ForceMode mode;
    float expected;  // angular velocity about y after one step for (0, 3, 0)
  };
  const Case cases[] = {{ForceMode::Acceleration, 3.0f * 0.02f}, {ForceMode::VelocityChange, 3.0f}};
  for (const Case& c : cases) {
    GameObject& ball = FloatingBall();
    Rigidbody& body = BodyOf(ball);
    body.SetMass(7.0f);
    // With angular drag at zero, the torque alone decides the spin.
    body.SetAngularDrag(0.0f);
    body.AddTorque({0.0f, 3.0f, 0.0f}, c.mode);
    Step();
    EXPECT_NEAR(body.angularVelocity().y, c.expected, 1e-5f) << static_cast<int>(c.mode);
    scene().DestroyImmediate(ball);
  }
}

TEST_F(RigidbodyTest, DragFadesVelocityExponentially) {
  Rigidbody& body = BodyOf(FloatingBall());
  body.SetDrag(1.0f);
  body.SetVelocity({10.0f, 0.0f, 0.0f});
  Seconds(1.0f);
  // About 3.679. Taking off 2% at each of 50 steps would leave 3.642, which the tolerance rejects.
  EXPECT_NEAR(body.velocity().x, 10.0f * std::exp(-1.0f), 1e-3f);
}

TEST_F(RigidbodyTest, AKinematicBodyHoldsStillUntilSwitchedToDynamic) {
  GameObject& part = Ball("part", {0.0f, 5.0f, 0.0f});
  Rigidbody& body = BodyOf(part);
  body.SetKinematic(true);
  // Must have no effect now and must not be stored either: kept until the switch below, it would
  // send the part upwards.
  body.AddForce({0.0f, 100.0f, 0.0f}, ForceMode::Impulse);
  Seconds(1.0f);
  EXPECT_EQ(part.transform().position(), Vector3(0.0f, 5.0f, 0.0f));

  body.SetKinematic(false);
  Seconds(0.5f);
  EXPECT_LT(part.transform().position().y, 4.0f);
  // Half a second of gravity alone gives about -4.9.
  EXPECT_LT(body.velocity().y, -4.0f);
}

TEST_F(RigidbodyTest, AKinematicPartRidesWithItsParentThenFallsWhenBrokenOff) {
  GameObject& unit = Create("unit");
  GameObject& part = Ball("part", Vector3::zero());
  part.transform().SetParent(&unit.transform());
  part.transform().SetLocalPosition({0.0f, 2.0f, 0.0f});
  BodyOf(part).SetKinematic(true);

  for (int frame = 0; frame < 30; ++frame) {
    unit.transform().Translate({0.1f, 0.0f, 0.0f});
    // A frame after every move lets the body follow; thirty moves of 0.1 bring it to x = 3.
    Frames(1);
  }
  EXPECT_EQ(Below(3.0f, 0.0f), &part);
  // Nothing may stay behind where the ride began.
  EXPECT_EQ(Below(0.0f, 0.0f), nullptr);

  // It drops from rest: the parent's pace doesn't fling it.
  part.transform().SetParent(nullptr);
  // The parent was covering 0.1 a frame, about six units a second, and none of that may turn into
  // velocity here.
  BodyOf(part).SetKinematic(false);
  EXPECT_EQ(BodyOf(part).velocity(), Vector3::zero());
  Seconds(0.5f);
  EXPECT_NEAR(part.transform().position().x, 3.0f, 1e-4f);
  EXPECT_LT(part.transform().position().y, 1.0f);
}

TEST_F(RigidbodyTest, AMovingKinematicBodyPushesADynamicOne) {
  Floor();
  GameObject& ball = Ball("ball", {0.0f, 0.5f, 0.0f});
  GameObject& pusher = Box("pusher", {-2.0f, 0.5f, 0.0f});
  pusher.AddComponent<Rigidbody>().SetKinematic(true);
  for (int frame = 0; frame < 60; ++frame) {
    // Over 60 frames the box goes from x = -2 to 1, right through the ball's starting place, so
    // the ball has to give way.
    pusher.transform().Translate({0.05f, 0.0f, 0.0f});
    Frames(1);
  }
  EXPECT_GT(ball.transform().position().x, 0.5f);
}

TEST_F(RigidbodyTest, WithoutGravityABodyFloats) {
  GameObject& ball = FloatingBall({0.0f, 2.0f, 0.0f});
  Seconds(1.0f);
  EXPECT_EQ(ball.transform().position(), Vector3(0.0f, 2.0f, 0.0f));
  // The switch must also work on a body that has been hanging still for a second.
  BodyOf(ball).SetUseGravity(true);
  Seconds(0.5f);
  EXPECT_LT(ball.transform().position().y, 1.0f);
}

TEST_F(RigidbodyTest, MovingTheTransformTeleportsTheBodyAndKeepsItsVelocity) {
  GameObject& ball = FloatingBall();
  BodyOf(ball).SetVelocity({1.0f, 0.0f, 0.0f});
  Steps(25);
  ball.transform().SetPosition({10.0f, 0.0f, 0.0f});
  Steps(25);
  // Half a unit before the jump, then half a unit on from 10. If the jump counted as motion, the
  // velocity would no longer be 1.
  EXPECT_NEAR(ball.transform().position().x, 10.5f, 1e-4f);
  EXPECT_FLOAT_EQ(BodyOf(ball).velocity().x, 1.0f);
}

TEST_F(RigidbodyTest, APooledBodyComesBackAtRestWhereItsObjectIs) {
  GameObject& coin = Ball("coin", {0.0f, 5.0f, 0.0f});
  Rigidbody& body = BodyOf(coin);
  // Thrown first, so there is a velocity that could wrongly survive being put away.
  body.AddForce({0.0f, 10.0f, 3.0f}, ForceMode::VelocityChange);
  Seconds(0.5f);

  coin.SetActive(false);
  EXPECT_EQ(body.velocity(), Vector3::zero());
  body.AddForce({0.0f, 100.0f, 0.0f}, ForceMode::VelocityChange);  // dropped while out of the world
  coin.transform().SetPosition({4.0f, 20.0f, 4.0f});
  Seconds(0.5f);
  // While away, neither gravity nor the dropped push may move it from where it was set down.
  EXPECT_EQ(coin.transform().position(), Vector3(4.0f, 20.0f, 4.0f));

  coin.SetActive(true);
  EXPECT_EQ(body.velocity(), Vector3::zero());
  Step();
  // One step of gravity is all it has: anything left of the throw or the push would add to this.
  EXPECT_NEAR(body.velocity().y, platform::Physics::Gravity.y * 0.02f, 1e-5f);
  EXPECT_NEAR(coin.transform().position().x, 4.0f, 1e-5f);
}

TEST_F(RigidbodyTest, ASleepingBodyStaysPutUntilWoken) {
  GameObject& ball = Ball("ball", {0.0f, 5.0f, 0.0f});
  Rigidbody& body = BodyOf(ball);
  // Asleep in mid-air with nothing under it, so only sleep keeps it from falling.
  body.Sleep();
  Seconds(0.5f);
  EXPECT_TRUE(body.IsSleeping());
  EXPECT_EQ(ball.transform().position(), Vector3(0.0f, 5.0f, 0.0f));

  body.WakeUp();
  EXPECT_FALSE(body.IsSleeping());
  Seconds(0.5f);
  EXPECT_LT(ball.transform().position().y, 4.0f);
}

TEST_F(RigidbodyTest, ATriggerFloorLetsBodiesFallThrough) {
  GameObject& floor = Floor();
  // Changed after the floor was made. A solid floor would stop the ball at about 0.5.
  floor.GetComponent<platform::BoxCollider>()->isTrigger = true;
  GameObject& ball = Ball("ball", {0.0f, 1.0f, 0.0f});
  Seconds(1.0f);
  EXPECT_LT(ball.transform().position().y, -1.0f);
}

TEST_F(RigidbodyTest, BadSettingsAndVectorsAreLoggedAndIgnored) {
  Rigidbody& body = BodyOf(FloatingBall());
  body.SetMass(0.0f);
  // The refused value leaves the old mass in place; a mass of zero would mean dividing by zero
  // when a force is applied.
  EXPECT_EQ(body.mass(), 1.0f);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Rigidbody on 'ball' refused mass 0; it must be positive"));
  body.SetDrag(-1.0f);
  EXPECT_EQ(body.drag(), 0.0f);

  const float nan = std::nanf("");
  body.SetVelocity({nan, 0.0f, 0.0f});
  body.AddForce({0.0f, nan, 0.0f}, ForceMode::Impulse);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Rigidbody on 'ball' ignored a non-finite velocity"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Rigidbody on 'ball' ignored a non-finite force"));
  Step();
  // Checked after a step, when a bad value let through would have spread. NaN equals nothing, not
  // even itself, so it can't pass as zero.
  EXPECT_EQ(body.velocity(), Vector3::zero());
}

TEST_F(RigidbodyTest, ASecondRigidbodyOnAnObjectIsLoggedAndLeftIdle) {
  GameObject& ball = Ball("ball", {0.0f, 5.0f, 0.0f});
  Rigidbody& second = ball.AddComponent<Rigidbody>();
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "'ball' has more than one Rigidbody; only the first moves it"));
  // Switching off the idle one must not stop the first, which still picks up half a second of
  // gravity.
  second.SetEnabled(false);
  Seconds(0.5f);
  EXPECT_LT(BodyOf(ball).velocity().y, -4.0f);
}

}  // namespace
