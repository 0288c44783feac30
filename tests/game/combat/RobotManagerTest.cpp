/*
 * Checks the registry that lists the robots in play, files the zombies in the strip index and
 * tells the wave loop when the last one has gone. A killed zombie is only marked at first; its
 * removal runs at the end of the frame, so tests step one frame between the damage and the count.
 * Removing everyone takes a direct path that skips rewards and the cleared wave. The wave loop and
 * the rewards here are counters, which lets the tests tell apart one report, two and none.
 */
#include "game/combat/RobotManager.h"

#include <vector>

#include <gmock/gmock.h>

#include "ZombieFixture.h"
#include "game/combat/Robot.h"
#include "game/flow/GameManager.h"

namespace {

using combat_testing::ZombieFixture;
using game::Robot;
using game::RobotManager;

using RobotManagerTest = ZombieFixture;

TEST_F(RobotManagerTest, ZombiesAreListedAndFiledOnceWhateverTheirSetUps) {
  Robot& zombie = Spawn(ZombieType::Basic, {2.5f, 0.0f, 30.0f});
  // A spawner sets the zombie up again at the wave's level.
  zombie.Init(3, true);
  // By now the zombie has been set up twice and is added once more by hand. It must still appear
  // once in the list and once in strip 2, as floor(2.5) = 2.
  registry->AddRobot(zombie);

  EXPECT_EQ(registry->enemyRobots, std::vector<Robot*>{&zombie});
  EXPECT_THAT(segments->UnitsIn(2), testing::ElementsAre(&zombie));
  EXPECT_TRUE(registry->playerRobots.empty());
}

TEST_F(RobotManagerTest, PlayerRobotsAreListedButNeverFiledAsZombies) {
  Robot& pistol = Spawn(RobotType::Pistol, {0.5f, 0.0f, 2.0f});
  registry->AddRobot(pistol);
  registry->AddRobot(pistol);
  EXPECT_EQ(registry->playerRobots, std::vector<Robot*>{&pistol});
  EXPECT_TRUE(registry->enemyRobots.empty());
  EXPECT_TRUE(segments->UnitsIn(0).empty());

  registry->RemoveRobot(pistol, true);
  EXPECT_TRUE(registry->playerRobots.empty());
}

TEST_F(RobotManagerTest, AKilledZombieLeavesTheRegistryAndTheIndexAtTheEndOfTheFrame) {
  Robot& zombie = Spawn(ZombieType::Basic, {0.5f, 0.0f, 30.0f});
  zombie.TakeDamage(zombie.maxHealth, zombie.transform().position());
  EXPECT_TRUE(zombie.isDeath);
  EXPECT_TRUE(Listed(zombie)) << "still listed during the frame it died in";

  Frames(1);
  EXPECT_FALSE(Listed(zombie));
  EXPECT_TRUE(segments->UnitsIn(0).empty());
}

TEST_F(RobotManagerTest, TheLastZombieClearsTheWaveOnlyOnceSpawningHasEnded) {
  for (const bool spawningDone : {false, true}) {
    SCOPED_TRACE(spawningDone);
    // Both passes share one world, so the counter is reset here. The second pass also relies on
    // the first having emptied the registry, which its last check confirms.
    waveLoop.wavesCleared = 0;
    waveLoop.lastWaveElementSpawned = spawningDone;
    Robot& first = Spawn(ZombieType::Basic, {0.5f, 0.0f, 30.0f});
    Robot& last = Spawn(ZombieType::Fast, {1.5f, 0.0f, 30.0f});

    first.TakeDamage(first.maxHealth, {});
    Frames(1);
    EXPECT_EQ(waveLoop.wavesCleared, 0) << "another zombie still walks";

    last.TakeDamage(last.maxHealth, {});
    Frames(1);
    // While spawning goes on, an empty list is only a gap between two zombies and must not end the
    // wave.
    EXPECT_EQ(waveLoop.wavesCleared, spawningDone ? 1 : 0);
    EXPECT_TRUE(registry->enemyRobots.empty());
  }
}

TEST_F(RobotManagerTest, DeadZombiesStillListedDoNotHoldTheWaveOpen) {
  waveLoop.lastWaveElementSpawned = true;
  Robot& first = Spawn(ZombieType::Basic, {0.5f, 0.0f, 30.0f});
  Robot& second = Spawn(ZombieType::Basic, {1.5f, 0.0f, 30.0f});
  // Both fall in one frame: the first removal already finds no one alive,
  // and so does the second (the wave loop ignores it once the game is over).
  first.TakeDamage(first.maxHealth, {});
  second.TakeDamage(second.maxHealth, {});
  Frames(1);
  EXPECT_EQ(waveLoop.wavesCleared, 2);
  EXPECT_TRUE(registry->enemyRobots.empty());
}

TEST_F(RobotManagerTest, RemovingEveryoneKillsTheZombiesAtOnceWithoutRewardsOrAClearedWave) {
  // With spawning marked as done, an ordinary removal of the last zombie would report a cleared
  // wave. The zero expected at the end therefore means something.
  waveLoop.lastWaveElementSpawned = true;
  std::vector<Robot*> zombies;
  for (int i = 0; i < 4; ++i) zombies.push_back(&Spawn(ZombieType::Basic, {0.5f + static_cast<float>(i), 0.0f, 30.0f}));
  Robot& pistol = Spawn(RobotType::Pistol, {0.0f, 0.0f, 2.0f});
  registry->AddRobot(pistol);

  registry->RemoveAllRobots();
  EXPECT_TRUE(registry->enemyRobots.empty());
  EXPECT_TRUE(registry->playerRobots.empty());
  for (const Robot* zombie : zombies) {
    EXPECT_TRUE(zombie->isDeath);
    EXPECT_FALSE(zombie->gameObject().activeSelf());
  }

  // These frames give any removal put off to the end of a frame the chance to run before the
  // counters are read.
  Frames(2);
  EXPECT_EQ(waveLoop.wavesCleared, 0);
  EXPECT_EQ(rewards.progress, 0);
  EXPECT_EQ(rewards.coinCredits, 0);
}

TEST_F(RobotManagerTest, AnUnlistedZombieIsOnlyPutAwayOnceTheGameIsOver) {
  Robot& zombie = Spawn(ZombieType::Basic, {0.5f, 0.0f, 30.0f});
  // This first call takes the zombie off the list. The calls after it test what happens to a robot
  // the registry no longer knows, with no game manager, with a running game and with a finished
  // one.
  registry->RemoveRobot(zombie, false);

  registry->RemoveRobot(zombie, true);
  EXPECT_TRUE(zombie.gameObject().activeSelf()) << "no game manager: the game is not over";

  game::GameManager& game = Create("game").AddComponent<game::GameManager>();
  game.gameOver = false;
  registry->RemoveRobot(zombie, true);
  EXPECT_TRUE(zombie.gameObject().activeSelf());

  game.gameOver = true;
  registry->RemoveRobot(zombie, true);
  EXPECT_FALSE(zombie.gameObject().activeSelf());
  EXPECT_EQ(waveLoop.wavesCleared, 0);
}

TEST_F(RobotManagerTest, TheClosestZombieSearchUsesTheRobotsPositionAndRangeForEveryTargetType) {
  // The pistol's range of 4 around x 0 covers strips -4..4.
  Robot& pistol = Spawn(RobotType::Pistol, {0.0f, 0.0f, 0.0f});
  ASSERT_FLOAT_EQ(pistol.attackRange, 4.0f);
  Robot& inRange = Spawn(ZombieType::Basic, {3.5f, 0.0f, 12.0f});
  // This zombie is nearer, about 7.6 units away against 12.5, but strip 6 is outside the search.
  // Choosing the other one shows that the strips are applied before the distance.
  Spawn(ZombieType::Basic, {6.5f, 0.0f, 4.0f});

  for (const RobotManager::TargetType type :
       {RobotManager::TargetType::Robot, RobotManager::TargetType::AnyTarget,
        RobotManager::TargetType::StrongestRobot}) {
    EXPECT_EQ(registry->GetClosestZombie(pistol, type), &inRange);
  }
}

TEST_F(RobotManagerTest, ADestroyedRobotIsForgottenBeforeItsDelayedRemovalRuns) {
  Robot& zombie = Spawn(ZombieType::Basic, {0.5f, 0.0f, 30.0f});
  zombie.TakeDamage(zombie.maxHealth, {});
  // The removal queued by the killing hit has not run yet. Destruction must clear the list and the
  // index at once, or both would keep a pointer to a robot that no longer exists.
  scene().DestroyImmediate(zombie.gameObject());
  EXPECT_TRUE(registry->enemyRobots.empty());
  EXPECT_TRUE(segments->UnitsIn(0).empty());
  Frames(1);
  EXPECT_EQ(waveLoop.wavesCleared, 0);
}

TEST_F(RobotManagerTest, TheFirstRegistryStaysTheInstanceAndALaterOneStartsEmpty) {
  Robot& zombie = Spawn(ZombieType::Basic, {0.5f, 0.0f, 30.0f});
  // A second registry neither replaces the first as the instance nor takes over its robots.
  RobotManager& later = Create("later").AddComponent<RobotManager>();
  EXPECT_EQ(RobotManager::Instance, registry);
  EXPECT_TRUE(later.enemyRobots.empty());
  EXPECT_TRUE(Listed(zombie));
}

// No registry at first: set-up keeps checking for one for about 5 seconds.
class RobotRegistryWaitTest : public ZombieFixture {
 protected:
  // Replaces the inherited set-up with nothing, so that zombies can be spawned before any registry
  // exists.
  void SetUp() override {}
};

TEST_F(RobotRegistryWaitTest, AZombieRegistersWithARegistryThatAppearsWithinFiveSecondsAndNeverLater) {
  struct Case {
    float registryAfter;
    bool registers;
  };
  // The cases 4.9 and 5.1 sit just on either side of the five-second limit.
  for (const Case c : {Case{0.1f, true}, Case{4.9f, true}, Case{5.1f, false}}) {
    SCOPED_TRACE(c.registryAfter);
    Robot& zombie = Spawn(ZombieType::Basic, {0.5f, 0.0f, 30.0f});
    Seconds(c.registryAfter);
    CreateRegistry();
    // Long enough for a zombie that is still checking to find the registry, so one that stays
    // unlisted has really given up.
    Seconds(3.0f);
    EXPECT_EQ(Listed(zombie), c.registers);

    // Both objects go, so the next pass starts without a registry and with a new zombie whose wait
    // begins at zero.
    scene().DestroyImmediate(registry->gameObject());
    scene().DestroyImmediate(zombie.gameObject());
  }
}

}  // namespace
