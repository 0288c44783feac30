/*
 * Checks the navigation system as the owner of the mesh and of the agents on it. One group starts
 * with a built field and covers failed builds, rebuilds under a walking agent and agents placed
 * too far away. The other starts without a mesh, to show agents waiting for one and a crowd that
 * has run out of room. In both, an agent can exist without being on the mesh, and agentCount
 * covers only those that have joined.
 */
#include "platform/nav/NavigationSystem.h"

#include <gtest/gtest.h>

#include "NavFieldFixture.h"

namespace {

using platform::LogLevel;
using platform::NavigationSystem;
using platform::NavMeshAgent;
using platform::Vector3;

class NavigationSystemTest : public nav_test::NavFieldFixture {};

TEST_F(NavigationSystemTest, OfFindsTheWorldsSystem) { EXPECT_EQ(&NavigationSystem::Of(world), &nav); }

TEST_F(NavigationSystemTest, AFailedBuildIsLoggedAndKeepsTheMesh) {
  const platform::NavMesh* before = nav.navMesh();
  platform::NavMeshLayout inverted = nav_test::Field();
  // Puts minZ above maxZ, which stays 40, so the build is refused.
  inverted.minZ = 50.0f;

  EXPECT_FALSE(nav.Build(inverted));
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "Navigation mesh not built: the ground rectangle is empty: minZ 50 is not below maxZ 40"));
  // The same pointer as before means that the old mesh object is still in use after the failed
  // build.
  EXPECT_EQ(nav.navMesh(), before);
}

TEST_F(NavigationSystemTest, RebuildingKeepsAgentsWalkingToTheirDestinations) {
  NavMeshAgent& agent = Spawn({0.0f, 0.0f, 30.0f});
  const Vector3 target{0.0f, 0.0f, 20.0f};
  ASSERT_TRUE(agent.SetDestination(target));
  Frames(20);
  const Vector3 before = agent.transform().position();

  platform::NavMeshLayout wider = nav_test::Field();
  // Only the border moves, so the mesh is a different one while the agent's position and target
  // remain valid on it.
  wider.minX = -8.0f;
  ASSERT_TRUE(nav.Build(wider));
  EXPECT_EQ(nav.agentCount(), 1);
  EXPECT_EQ(agent.transform().position(), before);
  EXPECT_TRUE(agent.hasPath());
  EXPECT_GT(FramesUntil([&] { return Vector3::Distance(agent.transform().position(), target) <= 0.05f; }, 10 * 60),
            0);
}

TEST_F(NavigationSystemTest, AgentFarFromTheMeshWaitsOffItUntilMovedBack) {
  NavMeshAgent& agent = Spawn({50.0f, 0.0f, 30.0f}, "far");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "NavMeshAgent on 'far' is too far from the navigation mesh"));
  EXPECT_FALSE(agent.isOnNavMesh());
  EXPECT_EQ(nav.agentCount(), 0);
  Frames(5);
  EXPECT_EQ(agent.transform().position(), Vector3(50.0f, 0.0f, 30.0f));

  agent.transform().SetPosition({1.0f, 0.0f, 30.0f});
  // An agent waiting off the mesh tries again as frames run, so moving the transform needs one
  // frame before it can take a destination.
  Frames(1);
  EXPECT_TRUE(agent.isOnNavMesh());
  EXPECT_TRUE(agent.SetDestination({1.0f, 0.0f, 25.0f}));
}

class NavigationWithoutMeshTest : public testing_support::WorldFixture {};

TEST_F(NavigationWithoutMeshTest, AgentsWaitForTheMeshAndJoinWhenItIsBuilt) {
  platform::GameObject& object = Create("early");
  object.transform().SetPosition({1.0f, 0.0f, 30.0f});
  NavMeshAgent& agent = object.AddComponent<NavMeshAgent>();
  NavigationSystem* nav = world.GetSystem<NavigationSystem>();
  ASSERT_NE(nav, nullptr);
  EXPECT_EQ(nav->maxAgents(), NavigationSystem::kDefaultMaxAgents);
  EXPECT_FALSE(agent.isOnNavMesh());
  EXPECT_FALSE(agent.SetDestination({1.0f, 0.0f, 20.0f}));
  Frames(2);

  ASSERT_TRUE(nav->Build(nav_test::Field()));
  // No frame is stepped after the build, so waiting agents have to join within Build itself.
  EXPECT_TRUE(agent.isOnNavMesh());
  EXPECT_EQ(nav->agentCount(), 1);
  EXPECT_TRUE(agent.SetDestination({1.0f, 0.0f, 20.0f}));
}

TEST_F(NavigationWithoutMeshTest, AFullCrowdLeavesTheNextAgentStanding) {
  // Room for a single agent: the first one added takes it, and the second stays on its object but
  // off the mesh.
  auto& nav = world.AddSystem<NavigationSystem>(1);
  ASSERT_TRUE(nav.Build(nav_test::Field()));
  for (const char* name : {"first", "second"}) {
    platform::GameObject& object = Create(name);
    object.transform().SetPosition({0.0f, 0.0f, 30.0f});
    object.AddComponent<NavMeshAgent>();
  }

  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Navigation crowd full at 1 agents; 'second' stands still"));
  EXPECT_EQ(nav.agentCount(), 1);
  EXPECT_FALSE(scene().Find("second")->GetComponent<NavMeshAgent>()->isOnNavMesh());
}

}  // namespace
