/*
 * Tests how the helper on a zombie's model finds the robot and agent above it, and how it passes
 * named animation events on to them. The first test builds bare hierarchies of varying depth,
 * since the search has a limit and stops early. The second uses a real zombie and calls the event
 * handler directly, so no clip has to play.
 */
#include "game/combat/ZombieAnimationHelper.h"

#include <vector>

#include "ZombieFixture.h"
#include "platform/anim/AnimationEvent.h"
#include "platform/nav/NavMeshAgent.h"

namespace {

using combat_testing::ZombieFixture;
using game::Robot;
using game::ZombieAnimationHelper;

using ZombieAnimationHelperTest = ZombieFixture;

TEST_F(ZombieAnimationHelperTest, TheRobotAndAgentAreTakenFromTheFirstLevelUpThatHasEither) {
  struct Case {
    int depth;          // levels between the robot and the model
    bool agentBetween;  // an agent alone one level above the model
    bool findsRobot;
    bool findsAgent;
  };
  // The climb covers ten parents. With depth 9 the root is the model's tenth ancestor and is
  // found; with depth 10 it is the eleventh and is missed. In the last case the agent directly
  // above the model ends the search, so the robot three levels further up stays unfound.
  for (const Case c : {Case{0, false, true, true}, Case{9, false, true, true}, Case{10, false, false, false},
                       Case{3, true, false, true}}) {
    SCOPED_TRACE(testing::Message() << "depth " << c.depth << (c.agentBetween ? " with an agent between" : ""));
    ZombieAnimationHelper* helper = nullptr;
    {
      const platform::Scene::BuildScope scope(scene());
      platform::GameObject& root = Create("zombie");
      root.AddComponent<Robot>().isEnemy = true;
      root.AddComponent<platform::NavMeshAgent>();
      platform::GameObject* level = &root;
      for (int i = 0; i < c.depth; ++i) {
        level = &scene().CreateObject("level", &level->transform());
        if (c.agentBetween && i == c.depth - 1) level->AddComponent<platform::NavMeshAgent>();
      }
      helper = &scene().CreateObject("model", &level->transform()).AddComponent<ZombieAnimationHelper>();
    }
    EXPECT_EQ(helper->robot != nullptr, c.findsRobot);
    EXPECT_EQ(helper->agent != nullptr, c.findsAgent);
  }
}

TEST_F(ZombieAnimationHelperTest, ClipEventsReachTheRobotAndItsAgent) {
  // The wall has to exist before the zombie is spawned, or the zombie would have no target for its
  // blow.
  game::BaseWall& wall = Wall({0.0f, 0.0f, 0.0f}, 100.0f);
  // A kind with the plain blow, which lands at once.
  Robot& zombie = Spawn(ZombieType::Basic, {0.5f, 0.0f, 1.0f});
  auto& helper = *zombie.anim->gameObject().GetComponent<ZombieAnimationHelper>();

  helper.OnAnimationEvent({0.5f, "StopMoving"});
  EXPECT_FLOAT_EQ(zombie.agent->speed(), 0.0f);
  helper.OnAnimationEvent({0.5f, "StartMoving"});
  EXPECT_FLOAT_EQ(zombie.agent->speed(), catalog.FindZombie(ZombieType::Basic)->levelStats[0].movingSpeed);

  helper.OnAnimationEvent({0.5f, "Attack"});
  EXPECT_FLOAT_EQ(wall.currentHealth, 100.0f - zombie.damage);
  EXPECT_TRUE(zombie.isAttacking);

  // An unknown event name is ignored: after one blow of 10 the wall stays at 90.
  helper.OnAnimationEvent({0.5f, "Footstep"});
  EXPECT_FLOAT_EQ(wall.currentHealth, 100.0f - zombie.damage);
}

}  // namespace
