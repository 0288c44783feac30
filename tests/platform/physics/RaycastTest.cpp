/*
 * Puts boxes, spheres and capsules at known places, casts rays at them and compares the object,
 * collider, distance, point and normal with values worked out by hand. A unit box centred at z = 5
 * has its front face at 4.5, and most of the expected distances follow from that. No test here
 * advances the world, so every change of pose, shape, layer or enabled state has to be seen by the
 * next cast on its own. Most casts go through the fixture's Cast, while RaycastAll gathers several
 * hits and the last test uses the static Physics calls.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "platform/core/Mathf.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Physics.h"

namespace {

using platform::BoxCollider;
using platform::CapsuleCollider;
using platform::GameObject;
using platform::Layers;
using platform::LogLevel;
using platform::Quaternion;
using platform::RaycastHit;
using platform::SphereCollider;
using platform::Vector3;

// Meant for distances of a few units; tests with far or reshaped colliders give a wider tolerance
// of their own.
constexpr float kTolerance = 1e-4f;

// Compares part by part without stopping, so one failure shows every component that is off.
// Failures point at these lines, not at the caller.
void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, kTolerance);
  EXPECT_NEAR(actual.y, expected.y, kTolerance);
  EXPECT_NEAR(actual.z, expected.z, kTolerance);
}

class RaycastTest : public testing_support::PhysicsFixture {};

TEST_F(RaycastTest, HitsTheNearestColliderWithPointNormalAndDistance) {
  // The far box is made first, so creation order alone would give the wrong answer.
  GameObject& far = Box("far", {0.0f, 0.0f, 10.0f});
  GameObject& near = Box("near", {0.0f, 0.0f, 5.0f});

  RaycastHit hit;
  ASSERT_TRUE(Cast(Vector3::zero(), Vector3::forward(), hit));
  EXPECT_EQ(hit.gameObject, &near);
  EXPECT_EQ(hit.collider, near.GetComponent<BoxCollider>());
  // The near box reaches from 4.5 to 5.5, and the ray stops at its front face.
  EXPECT_NEAR(hit.distance, 4.5f, kTolerance);
  ExpectNear(hit.point, {0.0f, 0.0f, 4.5f});
  // The normal faces back towards where the ray came from.
  ExpectNear(hit.normal, Vector3::back());

  std::vector<RaycastHit> hits;
  // ~0 has every bit set, so no layer is masked out. The checks below also rely on the hits coming
  // nearest first.
  ASSERT_EQ(physics().RaycastAll({Vector3::zero(), Vector3::forward()}, 1000.0f, ~0, hits), 2);
  EXPECT_EQ(hits[0].gameObject, &near);
  EXPECT_EQ(hits[1].gameObject, &far);
  EXPECT_NEAR(hits[1].distance, 9.5f, kTolerance);
  ExpectNear(hits[1].normal, Vector3::back());
}

TEST_F(RaycastTest, StopsAtTheMaximumDistance) {
  Box("box", {0.0f, 0.0f, 5.0f});
  RaycastHit hit;
  // The face is at 4.5, so 4.4 falls just short and 4.6 just reaches it; a ray of no length finds
  // nothing.
  EXPECT_FALSE(Cast(Vector3::zero(), Vector3::forward(), hit, 4.4f));
  EXPECT_TRUE(Cast(Vector3::zero(), Vector3::forward(), hit, 4.6f));
  EXPECT_FALSE(Cast(Vector3::zero(), Vector3::forward(), hit, 0.0f));
}

TEST_F(RaycastTest, AnInfiniteDistanceReachesFarColliders) {
  GameObject& box = Box("far away", {0.0f, 0.0f, 5000.0f}, {10.0f, 10.0f, 10.0f});
  RaycastHit hit;
  // An endless ray must still report a finite distance: 5000 less half the box's depth of 10 is
  // 4995.
  ASSERT_TRUE(Cast(Vector3::zero(), Vector3::forward(), hit, platform::Mathf::Infinity));
  EXPECT_EQ(hit.gameObject, &box);
  // Floats near 5000 lie about 0.0005 apart, so the usual tolerance would be finer than they can
  // hold.
  EXPECT_NEAR(hit.distance, 4995.0f, 0.01f);
}

TEST_F(RaycastTest, AnUnnormalizedDirectionStillMeasuresInWorldUnits) {
  Box("box", {0.0f, 0.0f, 5.0f});
  RaycastHit hit;
  ASSERT_TRUE(Cast(Vector3::zero(), {0.0f, 0.0f, 3.0f}, hit));
  // If distance were counted in lengths of the given direction, this would read 4.5 / 3 = 1.5.
  EXPECT_NEAR(hit.distance, 4.5f, kTolerance);
}

TEST_F(RaycastTest, LayerMaskSelectsWhichLayersTheRaySees) {
  GameObject& unit = Box("unit", {0.0f, 0.0f, 5.0f}, Vector3::one(), Layers::Units);
  GameObject& ground = Box("ground", {0.0f, 0.0f, 10.0f}, Vector3::one(), Layers::Ground);

  struct Case {
    int mask;
    GameObject* expected;
  };
  // The unit stands in front of the ground. A mask without Units sees through it to the ground,
  // one with both stops at the unit, and one with neither finds nothing, as does an empty mask.
  const Case cases[] = {
      {platform::Physics::DefaultRaycastLayers, &unit},
      {Layers::GetMask({"Ground"}), &ground},
      {Layers::GetMask({"Units"}), &unit},
      {Layers::GetMask({"Ground", "Units"}), &unit},
      {Layers::MaskOf(Layers::Default), nullptr},
      {0, nullptr},
  };
  for (const Case& c : cases) {
    RaycastHit hit;
    const bool found = Cast(Vector3::zero(), Vector3::forward(), hit, 1000.0f, c.mask);
    // The hit is read only when the cast found something, because a miss says nothing about what
    // it holds.
    EXPECT_EQ(found ? hit.gameObject : nullptr, c.expected) << "mask " << c.mask;
  }
}

TEST_F(RaycastTest, FollowsAnObjectChangingLayers) {
  GameObject& box = Box("box", {0.0f, 0.0f, 5.0f}, Vector3::one(), Layers::Units);
  RaycastHit hit;
  const int groundOnly = Layers::MaskOf(Layers::Ground);
  EXPECT_FALSE(Cast(Vector3::zero(), Vector3::forward(), hit, 1000.0f, groundOnly));
  // A bare assignment with no call to tell physics about it, yet the next cast must already go by
  // the new layer.
  box.layer = Layers::Ground;
  EXPECT_TRUE(Cast(Vector3::zero(), Vector3::forward(), hit, 1000.0f, groundOnly));
}

TEST_F(RaycastTest, AnObjectOnAnInvalidLayerIsLoggedAndNotFound) {
  // Layers are bits of a 32-bit mask, so 40 has no bit that any mask could select.
  Box("box", {0.0f, 0.0f, 5.0f}, Vector3::one(), 40);
  RaycastHit hit;
  EXPECT_FALSE(Cast(Vector3::zero(), Vector3::forward(), hit));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "'box' is on layer 40, outside 0..31; ray casts will not find it"));
}

TEST_F(RaycastTest, TriggersAreHitLikeSolidColliders) {
  GameObject& trigger = Box("trigger", {0.0f, 0.0f, 5.0f});
  trigger.GetComponent<BoxCollider>()->isTrigger = true;
  RaycastHit hit;
  ASSERT_TRUE(Cast(Vector3::zero(), Vector3::forward(), hit));
  EXPECT_EQ(hit.gameObject, &trigger);
}

TEST_F(RaycastTest, DisabledColliderAndInactiveObjectAreNotHit) {
  GameObject& box = Box("box", {0.0f, 0.0f, 5.0f});
  RaycastHit hit;
  // The collider is switched off alone first, then the whole object below; either must be enough
  // to hide it.
  box.GetComponent<BoxCollider>()->SetEnabled(false);
  EXPECT_FALSE(Cast(Vector3::zero(), Vector3::forward(), hit));
  box.GetComponent<BoxCollider>()->SetEnabled(true);
  EXPECT_TRUE(Cast(Vector3::zero(), Vector3::forward(), hit));

  box.SetActive(false);
  EXPECT_FALSE(Cast(Vector3::zero(), Vector3::forward(), hit));
  // Moved while inactive: a body brought back at its old pose would give 4.5 instead of 7.5.
  box.transform().SetPosition({0.0f, 0.0f, 8.0f});
  box.SetActive(true);
  ASSERT_TRUE(Cast(Vector3::zero(), Vector3::forward(), hit));
  EXPECT_NEAR(hit.distance, 7.5f, kTolerance);
}

TEST_F(RaycastTest, StaticCollidersFollowTheirObjectsWithoutAStep) {
  GameObject& box = Box("box", {0.0f, 0.0f, 5.0f});
  box.transform().SetPosition({3.0f, 0.0f, 5.0f});
  RaycastHit hit;
  // The old place must be empty as well; a shape left behind would be hit here.
  EXPECT_FALSE(Cast(Vector3::zero(), Vector3::forward(), hit));
  ASSERT_TRUE(Cast({3.0f, 0.0f, 0.0f}, Vector3::forward(), hit));
  EXPECT_NEAR(hit.distance, 4.5f, kTolerance);
}

TEST_F(RaycastTest, ShapesFollowSizeScaleCenterAndRotation) {
  struct Case {
    const char* what;
    Vector3 scale;
    Quaternion rotation;
    Vector3 center;
    float rayX;
    float distance;
    Vector3 normal;
  };
  // About 0.707, used for two things: half the diagonal of a unit square, which is how far the
  // turned box's corner reaches, and each part of a unit normal at 45 degrees.
  const float diagonal = std::sqrt(0.5f);
  // All boxes sit at z = 10. Scaled by 4, half the depth is 2, so the face is at 8. In the third
  // case the centre moves by -1 times the scale of 2, to 8, and half the depth is 1, giving 7.
  // Turned, the ray meets the face at 10 - 0.707 + 0.2, about 9.493.
  const Case cases[] = {
      {"unit box", Vector3::one(), Quaternion::identity(), Vector3::zero(), 0.0f, 9.5f, Vector3::back()},
      {"scaled 4 along z", {1.0f, 1.0f, 4.0f}, Quaternion::identity(), Vector3::zero(), 0.0f, 8.0f, Vector3::back()},
      {"centre moved back, scaled with the object", {1.0f, 1.0f, 2.0f}, Quaternion::identity(), {0.0f, 0.0f, -1.0f},
       0.0f, 7.0f, Vector3::back()},
      // A corner faces the ray; 0.2 to its right the slanted face is 0.2 further.
      {"turned 45 degrees", Vector3::one(), Quaternion::Euler(0.0f, 45.0f, 0.0f), Vector3::zero(), 0.2f,
       10.0f - diagonal + 0.2f, {diagonal, 0.0f, -diagonal}},
  };
  for (const Case& c : cases) {
    GameObject& box = Box(c.what, {0.0f, 0.0f, 10.0f});
    box.transform().SetLocalScale(c.scale);
    box.transform().SetRotation(c.rotation);
    // Scale, rotation and centre are all set after the box was made, so the cast has to use the
    // shape as it now is.
    box.GetComponent<BoxCollider>()->center = c.center;
    RaycastHit hit;
    ASSERT_TRUE(Cast({c.rayX, 0.0f, 0.0f}, Vector3::forward(), hit)) << c.what;
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.what;
    ExpectNear(hit.normal, c.normal);
    // Taken away at once, as no frame runs here to carry out a deferred Destroy and the next case
    // uses the same spot.
    scene().DestroyImmediate(box);
  }
}

TEST_F(RaycastTest, ScaleComesFromTheParentsToo) {
  GameObject& parent = Create("parent");
  parent.transform().SetLocalScale({2.0f, 2.0f, 2.0f});
  GameObject& child = Create("child");
  // The child keeps its own scale of one under the parent's two. Its centre lands at 5 * 2 = 10
  // and half its depth is one, so the face is at 9.
  child.transform().SetParent(&parent.transform(), false);
  child.transform().SetLocalPosition({0.0f, 0.0f, 5.0f});
  child.AddComponent<BoxCollider>();
  RaycastHit hit;
  ASSERT_TRUE(Cast(Vector3::zero(), Vector3::forward(), hit));
  EXPECT_NEAR(hit.distance, 9.0f, kTolerance);
}

TEST_F(RaycastTest, SpheresAndCapsulesHaveTheirOwnSizes) {
  GameObject& ball = Create("ball");
  ball.transform().SetPosition({0.0f, 0.0f, 5.0f});
  ball.AddComponent<SphereCollider>().radius = 1.0f;

  GameObject& upright = Create("upright capsule");
  upright.transform().SetPosition({3.0f, 0.0f, 5.0f});
  // Left at its defaults; the casts below find it half a unit thick from its axis and one unit
  // tall from its centre.
  upright.AddComponent<CapsuleCollider>();

  GameObject& lying = Create("lying capsule");
  lying.transform().SetPosition({6.0f, 0.0f, 5.0f});
  auto& capsule = lying.AddComponent<CapsuleCollider>();
  // Laid along the ray, the capsule meets it with its rounded end: 5 less half the height of 3 is
  // 3.5.
  capsule.direction = CapsuleCollider::Direction::Z;
  capsule.height = 3.0f;

  struct Case {
    float x;
    GameObject* expected;
    float distance;
  };
  const Case cases[] = {{0.0f, &ball, 4.0f}, {3.0f, &upright, 4.5f}, {6.0f, &lying, 3.5f}};
  for (const Case& c : cases) {
    RaycastHit hit;
    ASSERT_TRUE(Cast({c.x, 0.0f, 0.0f}, Vector3::forward(), hit)) << c.expected->name();
    EXPECT_EQ(hit.gameObject, c.expected);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.expected->name();
    ExpectNear(hit.normal, Vector3::back());
  }
  // Upright, the capsule reaches one unit up; lying, half a unit.
  RaycastHit hit;
  // At 0.95 the ray still clips the rounded top, which ends at 1; 0.55 passes over the lying one,
  // whose radius is 0.5.
  EXPECT_TRUE(Cast({3.0f, 0.95f, 0.0f}, Vector3::forward(), hit));
  EXPECT_FALSE(Cast({6.0f, 0.55f, 0.0f}, Vector3::forward(), hit));
}

TEST_F(RaycastTest, ReportsWhichOfAnObjectsCollidersWasHit) {
  GameObject& object = Create("two boxes");
  auto& front = object.AddComponent<BoxCollider>();
  // The reference to the first box is used after this, so adding a component must not move those
  // already there.
  auto& back = object.AddComponent<BoxCollider>();
  back.center = {0.0f, 0.0f, 5.0f};
  front.center = {0.0f, 0.0f, 2.0f};

  std::vector<RaycastHit> hits;
  ASSERT_EQ(physics().RaycastAll({Vector3::zero(), Vector3::forward()}, 100.0f, ~0, hits), 2);
  // Both hits belong to one object, so only the collider tells them apart.
  EXPECT_EQ(hits[0].collider, &front);
  EXPECT_NEAR(hits[0].distance, 1.5f, kTolerance);
  EXPECT_EQ(hits[1].collider, &back);
  EXPECT_NEAR(hits[1].distance, 4.5f, kTolerance);
  RaycastHit hit;
  ASSERT_TRUE(Cast(Vector3::zero(), Vector3::forward(), hit));
  EXPECT_EQ(hit.collider, &front);
}

TEST_F(RaycastTest, ARayFromInsideAColliderSeesOnlyWhatIsBeyondIt) {
  // The ray starts inside this box. Neither a hit at distance 0 nor one on the way out at z = 1
  // may be reported.
  Box("around the origin", Vector3::zero(), {2.0f, 2.0f, 2.0f});
  GameObject& ahead = Box("ahead", {0.0f, 0.0f, 5.0f});
  RaycastHit hit;
  ASSERT_TRUE(Cast(Vector3::zero(), Vector3::forward(), hit));
  EXPECT_EQ(hit.gameObject, &ahead);
}

TEST_F(RaycastTest, BrokenRaysAreLoggedAndHitNothing) {
  Box("box", {0.0f, 0.0f, 5.0f});
  const float nan = std::nanf("");
  RaycastHit hit;
  // One bad value at a time, in the origin, the direction and then the distance, so each check is
  // proved alone.
  EXPECT_FALSE(Cast({nan, 0.0f, 0.0f}, Vector3::forward(), hit));
  EXPECT_FALSE(Cast(Vector3::zero(), {0.0f, nan, 1.0f}, hit));
  EXPECT_FALSE(Cast(Vector3::zero(), Vector3::forward(), hit, nan));
  // Each bad cast logs a line of its own, hence three.
  EXPECT_EQ(log.Count(LogLevel::Warning, "Ray cast ignored: its origin, direction or distance is not a number"), 3);
  // Zero is a proper number, but it can't be scaled to unit length, so it gets a different
  // message.
  EXPECT_FALSE(Cast(Vector3::zero(), Vector3::zero(), hit));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Ray cast ignored: the ray has no direction"));
}

TEST_F(RaycastTest, PhysicsCastsInTheCurrentWorld) {
  GameObject& box = Box("box", {0.0f, 0.0f, 5.0f}, Vector3::one(), Layers::Ground);
  RaycastHit hit;
  // No world is passed in; the call must find the fixture's world by itself, and its default mask
  // must include Ground.
  ASSERT_TRUE(platform::Physics::Raycast({Vector3::zero(), Vector3::forward()}, hit));
  EXPECT_EQ(hit.gameObject, &box);
  EXPECT_FALSE(platform::Physics::Raycast({Vector3::zero(), Vector3::forward()}, hit, 100.0f,
                                          Layers::MaskOf(Layers::Units)));
  std::vector<RaycastHit> hits;
  EXPECT_EQ(platform::Physics::RaycastAll({Vector3::zero(), Vector3::forward()}, hits), 1);
}

}  // namespace
