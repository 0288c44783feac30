/*
 * Checks agents that walk by the navigation system's lane flow field instead of its crowd. The
 * fixture sets a lane goal and builds the mesh, Walker spawns an agent and switches it to lane
 * walking, and the tests then query the field or step frames and watch the agent. The barricade
 * covers x -3 to 3 and z 4.5 to 5.5, so the way down from high z has to bend towards a gap at one
 * side.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "NavFieldFixture.h"
#include "platform/core/Transform.h"

namespace {

using platform::NavMeshAgent;
using platform::NavWalk;
using platform::Vector3;

// The fixture's field with lane walkers heading down to z = 1, past the
// barricade across its middle.
class LaneWalkersTest : public nav_test::NavFieldFixture {
 protected:
  void SetUp() override {
    // The base SetUp builds the mesh, so the goal is already in place at that first build.
    nav.SetLaneGoal({1.0f, -1.0f, platform::NavMeshLayout::kAllAreas});
    NavFieldFixture::SetUp();
  }

  NavMeshAgent& Walker(Vector3 at) {
    NavMeshAgent& agent = Spawn(at);
    agent.SetWalk(NavWalk::Lanes);
    return agent;
  }
};

TEST_F(LaneWalkersTest, TheFlowFieldLeadsRoundTheBarricadeAndStraightDownElsewhere) {
  Walker({0.0f, 0.0f, 30.0f});  // the field is built for the first walker
  const platform::LaneFlowField& field = nav.laneField();
  ASSERT_TRUE(field.built());
  EXPECT_FALSE(field.Walkable(0.0f, 5.0f)) << "inside the barricade";

  const Vector3 open = field.DirectionAt(0.0f, 25.0f);
  EXPECT_LT(open.z, -0.95f);
  // Just above the barricade's middle the way down leads to either end.
  const Vector3 above = field.DirectionAt(0.1f, 6.2f);
  EXPECT_GT(std::fabs(above.x), 0.5f);
  // The bound is 8.2, although z = 1 is only 5.2 straight ahead; the sideways walk to a barricade
  // end makes the difference.
  EXPECT_GT(field.DistanceAt(0.0f, 6.2f), 6.2f + 2.0f) << "the walk round is longer than the straight line";
  EXPECT_TRUE(std::isfinite(field.DistanceAt(0.0f, 39.0f)));
  EXPECT_FALSE(field.Clear({0.0f, 0.0f, 20.0f}, {0.0f, 0.0f, 1.0f}));
  EXPECT_TRUE(field.Clear({4.0f, 0.0f, 20.0f}, {4.0f, 0.0f, 1.0f})) << "down the gap";
}

TEST_F(LaneWalkersTest, AWalkerGoesRoundTheBarricadeAndStopsAtItsStoppingDistance) {
  NavMeshAgent& agent = Walker({0.5f, 0.0f, 20.0f});
  agent.SetStoppingDistance(1.0f);
  ASSERT_TRUE(agent.SetDestination({0.5f, 0.0f, 1.0f}));
  const int frames = FramesUntil(
      [&] {
        // Checked after each frame, so cutting through the barricade fails even when the agent
        // ends up in the right place.
        EXPECT_FALSE(nav_test::InsideBarricade(agent.transform().position()));
        return agent.remainingDistance() <= 1.0f && agent.velocity() == Vector3::zero();
      },
      60 * 30);
  ASSERT_GT(frames, 0);
  Frames(30);
  EXPECT_NEAR(Vector3::Distance(agent.transform().position(), agent.destination()), 1.0f, 0.1f) << "it stays";
  EXPECT_EQ(nav.agentCount(), 1);
  EXPECT_EQ(nav.crowdAgentCount(), 0);
}

TEST_F(LaneWalkersTest, AWalkerKeepsItsPlaceAndWalkAcrossAModeChangeAndAMeshRebuild) {
  NavMeshAgent& agent = Walker({4.0f, 0.0f, 30.0f});
  ASSERT_TRUE(agent.SetDestination({4.0f, 0.0f, 1.0f}));
  Frames(60);
  // This is the z it has reached, not a distance: it starts at 30 and walks towards lower z.
  const float walked = agent.transform().position().z;
  EXPECT_LT(walked, 28.0f);

  agent.SetWalk(NavWalk::Crowd);
  EXPECT_EQ(nav.crowdAgentCount(), 1);
  EXPECT_NEAR(agent.transform().position().z, walked, 0.01f);
  agent.SetWalk(NavWalk::Lanes);
  ASSERT_TRUE(nav.Build(nav_test::Field()));
  EXPECT_EQ(nav.crowdAgentCount(), 0);
  EXPECT_EQ(nav.agentCount(), 1);
  EXPECT_NEAR(agent.transform().position().z, walked, 0.01f);
  EXPECT_EQ(agent.destination().z, 1.0f);
  Frames(60);
  // No destination is set after the rebuild, so further progress shows that the old one is still
  // being followed.
  EXPECT_LT(agent.transform().position().z, walked - 1.0f) << "walking on";
}

}  // namespace
