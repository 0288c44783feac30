/*
 * Drives single agents, and later several at once, over the shared barricade field and checks what
 * their public state says as frames pass. A test usually spawns an agent, gives it a destination
 * and steps frames until its velocity is zero, then looks at position, path and remaining
 * distance. State that must change at once, as after stopping, warping or deactivating, is read
 * before another frame is stepped. The last test uses two worlds of its own instead of the
 * fixture, to compare two runs of the same wave.
 */
#include "platform/nav/NavMeshAgent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "NavFieldFixture.h"
#include "platform/core/Quaternion.h"
#include "platform/core/World.h"

namespace {

using platform::NavMeshAgent;
using platform::ObstacleAvoidance;
using platform::Quaternion;
using platform::Vector3;

// Measures on the ground plane only: both heights are replaced by 0, so a difference in y adds
// nothing to the distance.
float Flat(Vector3 a, Vector3 b) { return Vector3::Distance({a.x, 0.0f, a.z}, {b.x, 0.0f, b.z}); }

class NavMeshAgentTest : public nav_test::NavFieldFixture {};

TEST_F(NavMeshAgentTest, JoinsTheCrowdOnTheMeshAtItsTransform) {
  NavMeshAgent& agent = Spawn({1.0f, 0.7f, 30.0f});
  EXPECT_TRUE(agent.isOnNavMesh());
  EXPECT_EQ(nav.agentCount(), 1);
  // The agent is spawned 0.7 above the ground, and joining puts its transform down on the mesh at
  // y = 0.
  EXPECT_EQ(agent.transform().position(), Vector3(1.0f, 0.0f, 30.0f));
  EXPECT_FALSE(agent.hasPath());
  EXPECT_FALSE(agent.pathPending());
  EXPECT_EQ(agent.remainingDistance(), 0.0f);
}

TEST_F(NavMeshAgentTest, WalksFromTheFarEndAndStandsAtTheStoppingDistance) {
  NavMeshAgent& agent = Spawn({1.0f, 0.0f, 38.0f});
  agent.SetStoppingDistance(0.5f);
  const Vector3 target{1.0f, 0.0f, 7.0f};
  ASSERT_TRUE(agent.SetDestination(target));
  EXPECT_TRUE(agent.hasPath());
  EXPECT_EQ(agent.destination(), target);
  Frames(1);
  // From z = 38 to z = 7 is 31; the tolerance leaves room for the one frame walked. The distance
  // runs to the destination itself, not to the point where the agent will stop.
  EXPECT_NEAR(agent.remainingDistance(), 31.0f, 0.1f);

  // One frame has already been stepped, so the agent is under way and a zero velocity now means
  // that it has arrived.
  const int frames = FramesUntil([&] { return agent.velocity() == Vector3::zero(); }, 20 * 60);
  ASSERT_GT(frames, 0);
  const float left = Flat(agent.transform().position(), target);
  // Together with the next check this puts the standing point between 0.4 and 0.55 from the
  // target, around the stopping distance of 0.5.
  EXPECT_LE(left, 0.5f + 0.05f);
  EXPECT_GT(left, 0.4f);  // it stopped short rather than walking onto the point
  EXPECT_TRUE(agent.hasPath());
  EXPECT_NEAR(agent.remainingDistance(), left, 1e-4f);

  const Vector3 standing = agent.transform().position();
  Frames(60);
  EXPECT_EQ(agent.transform().position(), standing);
}

TEST_F(NavMeshAgentTest, WalksRoundTheBarricadeWithoutEnteringIt) {
  NavMeshAgent& agent = Spawn({0.0f, 0.0f, 10.0f});
  const Vector3 target{0.0f, 0.0f, 1.0f};
  ASSERT_TRUE(agent.SetDestination(target));

  bool entered = false;
  const int frames = FramesUntil(
      [&] {
        // The flag stays set once any frame finds the agent inside, so a short crossing can't be
        // hidden by later frames.
        entered = entered || nav_test::InsideBarricade(agent.transform().position());
        return agent.velocity() == Vector3::zero();
      },
      20 * 60);
  ASSERT_GT(frames, 0);
  EXPECT_FALSE(entered);
  EXPECT_LE(Flat(agent.transform().position(), target), 0.1f);
}

TEST_F(NavMeshAgentTest, AnAgentKeptOffTheZoneBehindTheBarricadeStopsInFrontOfIt) {
  platform::NavMeshLayout layout = nav_test::Field();
  constexpr int kBehind = 3;
  // The zone spans the full width from z = 0 to the barricade's front face at 5.5, so it takes in
  // both gaps. An agent barred from it has no way round.
  layout.zones.push_back({-5.0f, 5.0f, 0.0f, 5.5f, kBehind});
  // Replaces the mesh from SetUp before any agent is spawned, so both agents join a mesh that has
  // the zone.
  ASSERT_TRUE(nav.Build(layout));
  // Clears bit 3, value 8, and leaves the other area bits as they are in kAllAreas.
  const auto notBehind = static_cast<platform::NavAreaMask>(platform::NavMeshLayout::kAllAreas & ~(1u << kBehind));

  NavMeshAgent& free = Spawn({-1.0f, 0.0f, 10.0f}, "free");
  NavMeshAgent& kept = Spawn({1.0f, 0.0f, 10.0f}, "kept");
  kept.SetAreaMask(notBehind);
  // Avoidance keeps walkers a radius off the mesh's edges; without it they
  // stand right on their points.
  free.SetAvoidance(ObstacleAvoidance::None);
  kept.SetAvoidance(ObstacleAvoidance::None);
  // Either way round the barricade is open ground; only the mask differs.
  ASSERT_TRUE(free.SetDestination({-1.0f, 0.0f, 3.0f}));
  ASSERT_TRUE(kept.SetDestination({1.0f, 0.0f, 4.0f}));
  // The requested z = 4 lies in the barred zone. The call still succeeds, but the stored
  // destination is moved to the near side, at z = 5.5 or beyond.
  EXPECT_GE(kept.destination().z, 5.5f) << "its destination is taken to the nearest point it may walk";

  float keptNearest = 100.0f;
  FramesUntil(
      [&] {
        // Keeps the lowest z seen on the whole walk. It starts at 100, beyond the field's far end
        // at 40, so the first frame replaces it.
        keptNearest = std::min(keptNearest, kept.transform().position().z);
        return free.velocity() == Vector3::zero() && kept.velocity() == Vector3::zero();
      },
      20 * 60);
  EXPECT_LE(Flat(free.transform().position(), {-1.0f, 0.0f, 3.0f}), 0.1f) << "round the end and behind";
  EXPECT_GE(keptNearest, 5.5f);
  // The mesh is cut back from the barricade by the agent radius, so the closest standing point is
  // that much in front of the face at 5.5.
  EXPECT_NEAR(kept.transform().position().z, 5.5f + platform::NavMeshBuildSettings{}.agentRadius, 0.1f);
  EXPECT_NEAR(kept.transform().position().x, 1.0f, 0.1f);
}

TEST_F(NavMeshAgentTest, TurnsTowardsItsWalkAtItsAngularSpeed) {
  NavMeshAgent& agent = Spawn({0.0f, 0.0f, 10.0f});
  // The agent faces down the field while its destination lies up the field, so it has a full half
  // turn to make.
  agent.transform().SetRotation(Quaternion::Euler(0.0f, 180.0f, 0.0f));
  agent.SetAngularSpeed(90.0f);
  ASSERT_TRUE(agent.SetDestination({0.0f, 0.0f, 30.0f}));

  Frames(60);
  const float turned = Quaternion::Angle(Quaternion::Euler(0.0f, 180.0f, 0.0f), agent.transform().rotation());
  // At 90 degrees a second, sixty frames cover about 90 of the 180 degrees. The lower bound allows
  // a slightly late start, and the upper one catches turning faster than the set speed.
  EXPECT_GT(turned, 85.0f);
  EXPECT_LE(turned, 90.5f);
  Frames(60);
  // The second sixty frames finish the half turn, and the identity rotation faces up the field
  // towards the destination.
  EXPECT_LT(Quaternion::Angle(agent.transform().rotation(), Quaternion::identity()), 0.5f);
}

TEST_F(NavMeshAgentTest, StoppingHaltsAtOnceAndResumingWalksOnToTheSameDestination) {
  NavMeshAgent& agent = Spawn({0.0f, 0.0f, 30.0f});
  const Vector3 target{0.0f, 0.0f, 15.0f};
  ASSERT_TRUE(agent.SetDestination(target));
  Frames(30);

  agent.SetStopped(true);
  EXPECT_TRUE(agent.isStopped());
  // Read without stepping a frame, so the halt has to happen inside SetStopped and not by slowing
  // down over later frames.
  EXPECT_EQ(agent.velocity(), Vector3::zero());
  const Vector3 halted = agent.transform().position();
  Frames(60);
  EXPECT_EQ(agent.transform().position(), halted);
  EXPECT_TRUE(agent.hasPath());
  EXPECT_EQ(agent.destination(), target);

  agent.SetStopped(false);
  Frames(5);
  EXPECT_LT(agent.transform().position().z, halted.z);
  // The destination isn't set again after resuming, so arriving proves that the stop kept it.
  EXPECT_GT(FramesUntil([&] { return Flat(agent.transform().position(), target) <= 0.05f; }, 10 * 60), 0);
}

TEST_F(NavMeshAgentTest, DestinationAtItsOwnPositionOrReset) {
  NavMeshAgent& agent = Spawn({0.0f, 0.0f, 30.0f});
  ASSERT_TRUE(agent.SetDestination({0.0f, 0.0f, 20.0f}));
  Frames(30);

  // Asking for where it stands is how units stop: at once, keeping a path.
  ASSERT_TRUE(agent.SetDestination(agent.transform().position()));
  EXPECT_EQ(agent.velocity(), Vector3::zero());
  EXPECT_TRUE(agent.hasPath());
  EXPECT_EQ(agent.remainingDistance(), 0.0f);

  ASSERT_TRUE(agent.SetDestination({0.0f, 0.0f, 20.0f}));
  Frames(10);
  agent.ResetPath();
  EXPECT_FALSE(agent.hasPath());
  EXPECT_EQ(agent.velocity(), Vector3::zero());
  const Vector3 standing = agent.transform().position();
  Frames(30);
  EXPECT_EQ(agent.transform().position(), standing);
}

TEST_F(NavMeshAgentTest, DestinationFarFromTheMeshIsRefused) {
  NavMeshAgent& agent = Spawn({0.0f, 0.0f, 30.0f});
  ASSERT_TRUE(agent.SetDestination({0.0f, 0.0f, 20.0f}));
  // The field ends at x = 5, so x = 50 is too far off to be moved onto the mesh. The refused call
  // must leave the earlier destination in place.
  EXPECT_FALSE(agent.SetDestination({50.0f, 0.0f, 20.0f}));
  EXPECT_EQ(agent.destination(), Vector3(0.0f, 0.0f, 20.0f));
}

TEST_F(NavMeshAgentTest, WarpTeleportsAndWalksOnToTheDestination) {
  NavMeshAgent& agent = Spawn({0.0f, 0.0f, 30.0f});
  const Vector3 target{0.0f, 0.0f, 25.0f};
  ASSERT_TRUE(agent.SetDestination(target));
  Frames(10);

  // The warp crosses the target, from above z = 25 to z = 12, so the agent has to turn back and
  // walk up the field to reach it.
  ASSERT_TRUE(agent.Warp({3.0f, 0.0f, 12.0f}));
  EXPECT_EQ(agent.transform().position(), Vector3(3.0f, 0.0f, 12.0f));
  EXPECT_EQ(agent.nextPosition(), Vector3(3.0f, 0.0f, 12.0f));
  EXPECT_EQ(agent.velocity(), Vector3::zero());
  EXPECT_GT(FramesUntil([&] { return Flat(agent.transform().position(), target) <= 0.05f; }, 10 * 60), 0);

  const Vector3 standing = agent.transform().position();
  // A refused warp must not move the agent, not even part of the way.
  EXPECT_FALSE(agent.Warp({80.0f, 0.0f, 12.0f}));
  EXPECT_EQ(agent.transform().position(), standing);
}

TEST_F(NavMeshAgentTest, MovingTheTransformFromScriptTakesTheAgentAlong) {
  NavMeshAgent& agent = Spawn({0.0f, 0.0f, 30.0f});
  const Vector3 target{0.0f, 0.0f, 25.0f};
  ASSERT_TRUE(agent.SetDestination(target));
  Frames(10);

  agent.transform().SetPosition({-2.0f, 0.0f, 35.0f});
  // The agent takes over a position written to its transform while a frame runs, so one frame is
  // needed before checking it.
  Frames(1);
  EXPECT_NEAR(Flat(agent.transform().position(), {-2.0f, 0.0f, 35.0f}), 0.0f, 0.05f);
  EXPECT_GT(FramesUntil([&] { return Flat(agent.transform().position(), target) <= 0.05f; }, 10 * 60), 0);
}

TEST_F(NavMeshAgentTest, DeactivationLeavesTheCrowdAndReactivationJoinsWhereTheObjectIsPut) {
  NavMeshAgent& agent = Spawn({0.0f, 0.0f, 30.0f});
  ASSERT_TRUE(agent.SetDestination({0.0f, 0.0f, 20.0f}));
  Frames(10);

  agent.gameObject().SetActive(false);
  EXPECT_EQ(nav.agentCount(), 0);
  EXPECT_FALSE(agent.isOnNavMesh());
  EXPECT_FALSE(agent.hasPath());
  // An agent out of the crowd takes no destination; the call reports failure and nothing is stored
  // for later.
  EXPECT_FALSE(agent.SetDestination({0.0f, 0.0f, 20.0f}));

  // A pool hands the unit out again somewhere else.
  agent.transform().SetPosition({2.0f, 0.0f, 36.0f});
  agent.gameObject().SetActive(true);
  EXPECT_EQ(nav.agentCount(), 1);
  EXPECT_TRUE(agent.isOnNavMesh());
  // The path is dropped on deactivation and doesn't come back, so a reused unit stands where it
  // was put until it gets a new destination.
  EXPECT_FALSE(agent.hasPath());
  Frames(30);
  EXPECT_EQ(agent.transform().position(), Vector3(2.0f, 0.0f, 36.0f));
}

TEST_F(NavMeshAgentTest, DisablingTheComponentAloneLeavesTheCrowd) {
  NavMeshAgent& agent = Spawn({0.0f, 0.0f, 30.0f});
  agent.SetEnabled(false);
  EXPECT_EQ(nav.agentCount(), 0);
  agent.SetEnabled(true);
  EXPECT_EQ(nav.agentCount(), 1);
}

TEST_F(NavMeshAgentTest, ParameterChangesReachTheCrowdWhileWalking) {
  NavMeshAgent& agent = Spawn({0.0f, 0.0f, 35.0f});
  ASSERT_TRUE(agent.SetDestination({0.0f, 0.0f, 10.0f}));
  Frames(60);
  // No speed has been set, so 3.5 is the default. The walk is 25 long and the three measured
  // stretches cover well under that, so arrival doesn't disturb the readings.
  EXPECT_NEAR(agent.velocity().magnitude(), 3.5f, 0.01f);

  agent.SetSpeed(1.0f);
  Frames(60);
  EXPECT_NEAR(agent.velocity().magnitude(), 1.0f, 0.01f);

  agent.SetSpeed(0.0f);
  Frames(60);
  EXPECT_NEAR(agent.velocity().magnitude(), 0.0f, 1e-3f);
  // A speed of zero holds the agent still but keeps its path, unlike ResetPath.
  EXPECT_TRUE(agent.hasPath());
}

TEST_F(NavMeshAgentTest, AgentsPassingHeadOnWithAvoidanceKeepApart) {
  NavMeshAgent& north = Spawn({0.0f, 0.0f, 30.0f}, "north");
  NavMeshAgent& south = Spawn({0.0f, 0.0f, 20.0f}, "south");
  for (NavMeshAgent* agent : {&north, &south}) {
    agent->SetAvoidance(ObstacleAvoidance::Low);
    agent->SetSpeed(2.0f);
  }
  ASSERT_TRUE(north.SetDestination({0.0f, 0.0f, 20.0f}));
  ASSERT_TRUE(south.SetDestination({0.0f, 0.0f, 30.0f}));

  float closest = 100.0f;
  const int frames = FramesUntil(
      [&] {
        // Tracks the smallest gap over all frames, since the critical moment is the passing and
        // not the end.
        closest = std::min(closest, Flat(north.transform().position(), south.transform().position()));
        return north.velocity() == Vector3::zero() && south.velocity() == Vector3::zero();
      },
      20 * 60);
  ASSERT_GT(frames, 0);
  // Two discs just touch when their centres are the sum of the radii apart; 0.05 of overlap is
  // tolerated.
  EXPECT_GE(closest, north.radius() + south.radius() - 0.05f);
  EXPECT_LE(Flat(north.transform().position(), {0.0f, 0.0f, 20.0f}), 0.05f);
  EXPECT_LE(Flat(south.transform().position(), {0.0f, 0.0f, 30.0f}), 0.05f);
}

// A small wave crossing the barricade's gaps, as positions after a few
// seconds.
std::vector<Vector3> RunWave() {
  // Each call makes its own world, so two runs share no crowd state. The agent pointers are
  // borrowed from that world, and positions are copied out before it is destroyed on return.
  platform::World world;
  auto& nav = world.AddSystem<platform::NavigationSystem>(64);
  EXPECT_TRUE(nav.Build(nav_test::Field()));
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < 12; ++i) {
    platform::GameObject& object = world.scene().CreateObject("zombie");
    // Places the wave on a slant from (-4, 12) for i = 0 to about (3.7, 15.3) for i = 11, all
    // inside the field and in front of the barricade.
    object.transform().SetPosition({-4.0f + 0.7f * static_cast<float>(i), 0.0f, 12.0f + 0.3f * static_cast<float>(i)});
    NavMeshAgent& agent = object.AddComponent<NavMeshAgent>();
    // Mixing two avoidance levels brings both into the comparison, while the shared destination
    // pushes the agents together.
    agent.SetAvoidance(i % 2 == 0 ? ObstacleAvoidance::High : ObstacleAvoidance::Low);
    agent.SetDestination({0.0f, 0.0f, 2.0f});
    agents.push_back(&agent);
  }
  // 240 steps of 1/60 make four simulated seconds. The step is fixed, so the result doesn't depend
  // on real time.
  for (int frame = 0; frame < 240; ++frame) world.Tick(1.0f / 60.0f);
  std::vector<Vector3> positions;
  for (const NavMeshAgent* agent : agents) positions.push_back(agent->transform().position());
  return positions;
}

TEST(NavMeshAgentDeterminismTest, SameWaveWalksTheSameTwice) {
  const std::vector<Vector3> first = RunWave();
  const std::vector<Vector3> second = RunWave();
  EXPECT_EQ(first, second);
  // Two waves that never moved would also be equal, so this checks that the first agent has left
  // its starting point.
  EXPECT_NE(first.front(), Vector3(-4.0f, 0.0f, 12.0f));
}

}  // namespace
