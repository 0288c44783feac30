/*
 * Runs a world through whole frames and checks, by casting rays and reading positions, that bodies
 * and colliders enter, leave and re-enter physics together with their objects. Destroying takes
 * hold at the end of a frame, so a test advances one before it looks; putting an object away,
 * bringing it back or moving it shows in the very next cast. The determinism test stands apart
 * from the fixture: it builds two worlds of its own through RunPile and compares where their balls
 * end up.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "platform/physics/CapsuleCollider.h"

namespace {

using platform::BoxCollider;
using platform::GameObject;
using platform::LogLevel;
using platform::Rigidbody;
using platform::Vector3;

class PhysicsLifecycleTest : public testing_support::PhysicsFixture {};

// Destroys its own object from Update, once the frame is under way.
class SelfDestruct : public platform::Behaviour {
 public:
  void Update() override { gameObject().scene().Destroy(gameObject()); }
};

TEST_F(PhysicsLifecycleTest, TheSystemIsAddedOnceOnFirstUse) {
  // This has to be asked before the box exists, because creating the box is what brings the system
  // in.
  EXPECT_EQ(world.GetSystem<platform::PhysicsSystem>(), nullptr);
  Box("box", Vector3::zero());
  platform::PhysicsSystem* added = world.GetSystem<platform::PhysicsSystem>();
  ASSERT_NE(added, nullptr);
  // Of must hand back the system already there; a second one would split the bodies between two
  // simulations.
  EXPECT_EQ(&platform::PhysicsSystem::Of(world), added);
}

TEST_F(PhysicsLifecycleTest, AnObjectDestroyedMidFrameLeavesPhysicsAtTheFramesEnd) {
  Floor();
  GameObject& doomed = Ball("doomed", {0.0f, 2.0f, 0.0f});
  GameObject& survivor = Ball("survivor", {5.0f, 2.0f, 0.0f});
  // A few frames first, so both balls are already falling when the doomed one goes.
  Frames(5);
  // Added between frames, so its first Update, and with it the Destroy, comes inside the next
  // frame.
  doomed.AddComponent<SelfDestruct>();
  Frames(1);
  // The doomed ball was still well above the floor, so a body left behind would be hit first.
  EXPECT_EQ(Below(0.0f, 0.0f)->name(), "floor");
  Seconds(2.0f);
  EXPECT_NEAR(survivor.transform().position().y, 0.5f, 0.02f);
}

TEST_F(PhysicsLifecycleTest, DestroyingAColliderOrRigidbodyAloneLeavesTheRestWorking) {
  GameObject& ball = Ball("ball", {0.0f, 2.0f, 0.0f});
  scene().Destroy(*ball.GetComponent<Rigidbody>());
  Frames(1);
  // Only the Rigidbody is gone; the collider must still be found at the same place.
  EXPECT_EQ(Below(0.0f, 0.0f), &ball);
  Seconds(0.5f);
  // Without the Rigidbody gravity has nothing to move, so the ball keeps its height.
  EXPECT_EQ(ball.transform().position(), Vector3(0.0f, 2.0f, 0.0f));

  scene().Destroy(*ball.GetComponent<platform::SphereCollider>());
  Frames(1);
  EXPECT_EQ(Below(0.0f, 0.0f), nullptr);
}

// A pooled object's body is kept out of the worlds while the object is put
// away; it comes back where the object now stands, and as its parts now are.
TEST_F(PhysicsLifecycleTest, AnObjectPutAwayAndBroughtBackIsHitWhereAndAsItNowIs) {
  struct Case {
    const char* name;
    bool trigger;
    Vector3 newSize;
  };
  const Case cases[] = {
      {"solid, unchanged", false, Vector3::one()},
      {"trigger, unchanged", true, Vector3::one()},
      {"solid, grown while away", false, {6.0f, 1.0f, 1.0f}},
  };
  for (const Case& c : cases) {
    // Names the case in any failure below, since all cases share the same checks.
    SCOPED_TRACE(c.name);
    GameObject& box = Box(c.name, {0.0f, 0.0f, 0.0f});
    box.GetComponent<BoxCollider>()->isTrigger = c.trigger;
    Frames(1);
    ASSERT_EQ(Below(0.0f, 0.0f), &box);

    box.SetActive(false);
    // No frame runs between the call and this cast, so the body must leave at once.
    EXPECT_EQ(Below(0.0f, 0.0f), nullptr);
    // Both the position and the size change while the box is away, so a body put back as it was
    // would fail the checks below.
    box.transform().SetPosition({20.0f, 0.0f, 0.0f});
    box.GetComponent<BoxCollider>()->size = c.newSize;
    box.SetActive(true);
    EXPECT_EQ(Below(0.0f, 0.0f), nullptr);
    EXPECT_EQ(Below(20.0f, 0.0f), &box);
    // Six units wide around x = 20, the grown box spans 17 to 23 and covers 22.5; the unit box
    // ends at 20.5 and is missed.
    EXPECT_EQ(Below(22.5f, 0.0f), c.newSize.x > 1.0f ? &box : nullptr);
    Frames(1);
    EXPECT_EQ(Below(20.0f, 0.0f), &box);
    // Every case starts with a box at the origin, so this one has to be gone, frame included,
    // before the next begins.
    scene().Destroy(box);
    Frames(1);
  }
}

// A pool's copy has its body built while it is still put away: nothing is
// hit until the copy is enabled, and then it is hit where it then stands.
TEST_F(PhysicsLifecycleTest, APreparedObjectIsHitOnlyOnceEnabledAndWhereItThenStands) {
  GameObject& copy = Create("copy");
  copy.AddComponent<BoxCollider>();
  copy.SetActive(false);
  physics().Prepare(copy);
  Frames(1);
  EXPECT_EQ(Below(0.0f, 0.0f), nullptr);

  // The move comes after Prepare, so the pose the body was built at is out of date by the time the
  // copy is enabled.
  copy.transform().SetPosition({8.0f, 0.0f, 0.0f});
  copy.SetActive(true);
  EXPECT_EQ(Below(0.0f, 0.0f), nullptr);
  EXPECT_EQ(Below(8.0f, 0.0f), &copy);
}

TEST_F(PhysicsLifecycleTest, APreparedBallFallsOnlyOnceEnabled) {
  Floor();
  GameObject& ball = Ball("ball", {0.0f, 3.0f, 0.0f});
  ball.SetActive(false);
  physics().Prepare(ball);
  Seconds(1.0f);
  // Not even one step of gravity may reach a ball that is prepared but still put away.
  EXPECT_EQ(ball.transform().position().y, 3.0f);

  ball.SetActive(true);
  Seconds(2.0f);
  EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
}

TEST_F(PhysicsLifecycleTest, AnObjectAtABrokenPoseIsLeftOutUntilFixed) {
  // The broken box is the nearer of the two, so a ray that reaches the fine one shows it was left
  // out.
  GameObject& broken = Box("broken", {0.0f, 0.0f, 5.0f});
  GameObject& fine = Box("fine", {0.0f, 0.0f, 10.0f});
  broken.transform().SetPosition({std::nanf(""), 0.0f, 5.0f});
  // This one has its bad position before the first frame, while the box above starts out well and
  // is broken by a move.
  GameObject& falling = Ball("falling", {std::nanf(""), 1.0f, 0.0f});
  Frames(10);

  platform::RaycastHit hit;
  ASSERT_TRUE(Cast(Vector3::zero(), Vector3::forward(), hit));
  EXPECT_EQ(hit.gameObject, &fine);
  // Ten frames and a cast have passed, yet the warning stands once: it comes when the pose goes
  // bad, not every frame.
  EXPECT_EQ(log.Count(LogLevel::Warning,
                      "'broken' has a position or rotation physics can't use; its colliders are left out until it is "
                      "fixed"),
            1);
  EXPECT_TRUE(log.Contains(LogLevel::Warning,
                           "'falling' has a position or rotation physics can't use; its colliders are left out until "
                           "it is fixed"));

  broken.transform().SetPosition({0.0f, 0.0f, 5.0f});
  falling.transform().SetPosition({0.0f, 1.0f, 0.0f});
  // The cast itself must pick up the mended pose, as no frame has run since.
  ASSERT_TRUE(Cast(Vector3::zero(), Vector3::forward(), hit));
  EXPECT_EQ(hit.gameObject, &broken);
  Seconds(0.5f);
  // There is no floor here, so the ball can drop the whole unit and more.
  EXPECT_LT(falling.transform().position().y, 0.0f);
}

TEST_F(PhysicsLifecycleTest, ZeroSizedCollidersStayUsable) {
  GameObject& flat = Box("flat", {0.0f, 0.0f, 5.0f}, Vector3::zero());
  GameObject& point = Create("point");
  point.transform().SetPosition({2.0f, 0.0f, 5.0f});
  point.AddComponent<platform::SphereCollider>().radius = 0.0f;
  point.AddComponent<Rigidbody>();
  GameObject& growing = Ball("growing", {4.0f, 2.0f, 0.0f});
  // Starts as a ball of no size with a live body, and is grown frame by frame below.
  growing.transform().SetLocalScale(Vector3::zero());
  GameObject& capsule = Create("capsule");
  capsule.transform().SetPosition({-3.0f, 0.0f, 0.0f});
  capsule.AddComponent<platform::CapsuleCollider>().height = 0.0f;
  // Not a number on top of a zero size: the box must still end up as something a ray can hit.
  flat.transform().SetLocalScale({std::nanf(""), 1.0f, 1.0f});

  Floor();
  for (int frame = 0; frame < 60; ++frame) {
    // The scale runs from 0 to 59/60 and stops short of one, so the ball rests near 0.492, inside
    // the tolerance around 0.5.
    growing.transform().SetLocalScale(Vector3::one() * (static_cast<float>(frame) / 60.0f));
    Frames(1);
  }
  Seconds(1.0f);
  EXPECT_NEAR(growing.transform().position().y, 0.5f, 0.05f);
  EXPECT_TRUE(std::isfinite(point.transform().position().y));
  platform::RaycastHit hit;
  ASSERT_TRUE(Cast(Vector3::zero(), Vector3::forward(), hit));
  EXPECT_EQ(hit.gameObject, &flat);
  // A box with no depth is met at its centre, 5, rather than half a unit earlier.
  EXPECT_NEAR(hit.distance, 5.0f, 0.01f);
}

// The same scene twice, each in a fresh world: a pile of balls falling onto
// a floor and each other.
std::vector<Vector3> RunPile() {
  // The world is local to the call, so the second run can inherit nothing from the first.
  platform::World world;
  platform::GameObject& floor = world.scene().CreateObject("floor");
  floor.transform().SetPosition({0.0f, -0.5f, 0.0f});
  floor.AddComponent<BoxCollider>().size = {20.0f, 1.0f, 20.0f};
  std::vector<GameObject*> balls;
  for (int i = 0; i < 12; ++i) {
    GameObject& ball = world.scene().CreateObject("ball");
    // Small sideways offsets keep the column from being straight, so the balls knock each other
    // aside: ball 0 starts at (0, 1, 0), ball 11 at (0.26, 10.9, 0.77).
    ball.transform().SetPosition({0.13f * static_cast<float>(i % 3), 1.0f + 0.9f * static_cast<float>(i), 0.07f * i});
    ball.AddComponent<platform::SphereCollider>();
    // Each ball spins faster than the one before, from none for the first to 11 for the last.
    ball.AddComponent<Rigidbody>().AddTorque({0.0f, 0.0f, static_cast<float>(i)}, platform::ForceMode::VelocityChange);
    balls.push_back(&ball);
  }
  // 180 ticks of 1/60 make three seconds.
  for (int frame = 0; frame < 180; ++frame) world.Tick(1.0f / 60.0f);
  std::vector<Vector3> positions;
  // Positions are copied out because the world, and the balls with it, ends with this function.
  for (const GameObject* ball : balls) positions.push_back(ball->transform().position());
  return positions;
}

TEST(PhysicsDeterminismTest, TheSameSceneMovesTheSameWayEveryRun) {
  const std::vector<Vector3> first = RunPile();
  const std::vector<Vector3> second = RunPile();
  // Stops here on a mismatch, since the loop indexes both lists by the size of the first.
  ASSERT_EQ(first.size(), second.size());
  for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << "ball " << i;
  // The pile did something worth comparing: the balls spread out as they fell.
  EXPECT_GT(Vector3::Distance(first.front(), first.back()), 1.0f);
}

}  // namespace
