/*
 * Spawns special zombie kinds from the shipped data, drives their attacks by hand and checks what
 * happens to walls, robots, bullets and breakable parts. Tests call MakeAttack for a single blow,
 * or Attack to start a drone's circling, and then let frames run so that bullets land and movement
 * shows. PlayerAt supplies victims for the discharge tests, DroneAt the drones for the dodging and
 * circling ones. The circling tests place the drone 0.6 in front of the wall's front line and run
 * one frame before they call Attack.
 */
#include <cmath>
#include <vector>

#include "ZombieFixture.h"
#include "game/combat/BreakablePart.h"
#include "game/combat/BulletManager.h"
#include "game/flow/BulletSetup.h"
#include "game/combat/BulletTemplates.h"
#include "game/combat/DroneRobot.h"
#include "game/combat/ElectroRobot.h"
#include "game/combat/HeadGunRobot.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavMeshAgent.h"

namespace {

using combat_testing::ZombieFixture;
using game::Robot;
using platform::Vector3;

// The shipped data gives the tank a head gun, the construction worker a coil
// and the gamer a drone.
class SpecialRobotsTest : public ZombieFixture {
 protected:
  // A placed player robot with this much health, listed in the registry.
  Robot& PlayerAt(Vector3 position, float health) {
    Robot& robot = Spawn(RobotType::Pistol, position);
    registry->AddRobot(robot);
    // Set after spawning, so the tests choose the health whatever the pistol's own stats say.
    robot.SetHealth(health);
    return robot;
  }

  // Gamer is the kind expected to spawn as a DroneRobot; for another class the pointer cast gives
  // null, which the expectation reports.
  game::DroneRobot& DroneAt(Vector3 position) {
    auto* drone = dynamic_cast<game::DroneRobot*>(&Spawn(ZombieType::Gamer, position));
    EXPECT_NE(drone, nullptr);
    return *drone;
  }
};

TEST_F(SpecialRobotsTest, TheShippedKindsGetTheirUnitClassesAndGear) {
  Wall({0.0f, 0.0f, 0.0f}, 100.0f);
  Robot& gunner = Spawn(ZombieType::Tank, {0.0f, 0.0f, 30.0f});
  Robot& electro = Spawn(ZombieType::Construction, {1.0f, 0.0f, 30.0f});
  game::DroneRobot& drone = DroneAt({2.0f, 0.0f, 30.0f});
  Robot& plain = Spawn(ZombieType::Basic, {3.0f, 0.0f, 30.0f});

  EXPECT_NE(dynamic_cast<game::HeadGunRobot*>(&gunner), nullptr);
  EXPECT_NE(dynamic_cast<game::ElectroRobot*>(&electro), nullptr);
  // The plain zombie is the counter-check: a head gun class handed to every kind would pass the
  // lines above and fail here.
  EXPECT_EQ(dynamic_cast<game::HeadGunRobot*>(&plain), nullptr);
  EXPECT_FLOAT_EQ(drone.dodgePossibility, 0.1f);
  EXPECT_FLOAT_EQ(drone.radiusMultiplier, 0.4f);
  // Shooters fire from their gun, up on the figure, not from their feet.
  for (const Robot* shooter : {static_cast<const Robot*>(&gunner), static_cast<const Robot*>(&drone)}) {
    // The unit's own transform is at its feet, so a gun that merely reused it would fail; the
    // height check works because both shooters are spawned at y 0.
    EXPECT_NE(shooter->bulletSpawnPosition.front(), &shooter->transform());
    EXPECT_GT(shooter->bulletSpawnPosition.front()->position().y, 1.0f);
  }
}

TEST_F(SpecialRobotsTest, AHeadGunFiresOneAimedBulletAtTheWallInsteadOfStriking) {
  game::BulletTemplates::Register(scene());
  game::BulletManager& bullets = game::BulletSetup::Build(scene());
  game::BaseWall& wall = Wall({0.0f, 0.0f, 0.0f}, 1000.0f);
  Robot& gunner = Spawn(ZombieType::Tank, {0.0f, 0.0f, 12.0f});
  Frames(1);
  int shots = 0;
  // The event is static: the subscription must end with the test.
  const platform::Subscription counting = bullets.OnShot.Listen([&shots] { ++shots; });

  // Calling the blow directly skips the approach: the gunner stands 12 units out. Three seconds
  // are then enough for the bullet to land, but not for the gunner to walk up and shoot again.
  gunner.MakeAttack();
  EXPECT_EQ(shots, 1);
  EXPECT_FLOAT_EQ(wall.currentHealth, 1000.0f) << "the blow lands only when the bullet arrives";
  Seconds(3.0f);
  EXPECT_FLOAT_EQ(wall.currentHealth, 1000.0f - gunner.damage);
  EXPECT_EQ(shots, 1) << "still walking up, it attacked no more";
}

TEST_F(SpecialRobotsTest, ADischargeHitsTheOtherSideWithinItsRangePlusOne) {
  Robot& electro = Spawn(ZombieType::Construction, {0.0f, 0.0f, 10.0f});
  // A fixed range of 2 keeps the offsets below independent of the shipped numbers: the discharge
  // reaches 2 + 1 = 3, so 2.9 is hit and 3.1 is not.
  electro.attackRange = 2.0f;
  struct Case {
    Vector3 offset;
    bool hit;
  };
  const std::vector<Case> cases = {{{0.0f, 0.0f, 2.9f}, true},
                                   {{0.0f, 0.0f, -3.1f}, false},
                                   {{2.05f, 0.0f, 2.05f}, true},  // 2.9 across
                                   {{3.0f, 0.0f, 0.0f}, true},    // the edge itself
                                   {{2.2f, 0.0f, -2.2f}, false}};  // 3.11 across
  std::vector<Robot*> robots;
  for (const Case& c : cases) robots.push_back(&PlayerAt(electro.transform().position() + c.offset, 100.0f));
  // About 0.71 away, well inside the reach of 3, so only its side can spare it.
  Robot& zombieNearby = Spawn(ZombieType::Basic, {0.5f, 0.0f, 10.5f});
  const float zombieHealth = zombieNearby.currentHealth;

  electro.MakeAttack();
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "case " << i);
    EXPECT_FLOAT_EQ(robots[i]->currentHealth, cases[i].hit ? 100.0f - electro.damage : 100.0f);
  }
  EXPECT_FLOAT_EQ(zombieNearby.currentHealth, zombieHealth) << "its own side is spared";
}

TEST_F(SpecialRobotsTest, ADischargeThatKillsSeveralHitsEachInRangeExactlyOnce) {
  Robot& electro = Spawn(ZombieType::Construction, {0.0f, 0.0f, 10.0f});
  std::vector<Robot*> robots;
  for (int i = 0; i < 4; ++i) {
    // The first three fall to this one blow, the last survives it.
    robots.push_back(&PlayerAt({0.4f * static_cast<float>(i), 0.0f, 9.5f}, i < 3 ? electro.damage : 1000.0f));
  }
  // One counter per robot: 0 would mean a neighbour's death made the blow skip this one, 2 that it
  // was struck twice. Health equal to the damage makes the first three die during the blow itself.
  std::vector<int> hits(robots.size(), 0);
  std::vector<platform::EventToken> tokens;
  for (std::size_t i = 0; i < robots.size(); ++i) {
    tokens.push_back(robots[i]->OnTakeDamage.Subscribe([&hits, i] { ++hits[i]; }));
  }

  electro.MakeAttack();
  for (std::size_t i = 0; i < robots.size(); ++i) {
    EXPECT_EQ(hits[i], 1) << i;
    EXPECT_EQ(robots[i]->isDeath, i < 3) << i;
  }
}

TEST_F(SpecialRobotsTest, ADroneDodgesAboutOneHitInTenAndADodgedHitLeavesNoTrace) {
  game::DroneRobot& drone = DroneAt({0.0f, 0.0f, 30.0f});
  auto& part = scene().CreateObject("part", &drone.transform()).AddComponent<game::BreakablePart>();
  // Far above the 1000 hits to come, so the part stays on and its counter can be compared at the
  // end.
  part.breakDownHits = 1000000;
  Frames(1);
  int effects = 0;
  drone.SetLerpValueAction = [&effects] { ++effects; };
  int counted = 0;
  [[maybe_unused]] const platform::EventToken token = drone.OnTakeDamage.Subscribe([&counted] { ++counted; });
  drone.SetHealth(1e6f);

  // With a chance of 0.1, 1000 hits give 100 dodges on average with a standard deviation of about
  // 9.5, so the bounds of 60 and 140 lie some four deviations out and a random failure is very
  // rare.
  constexpr int kHits = 1000;
  for (int i = 0; i < kHits; ++i) drone.TakeDamage(1.0f, {});
  const int dodged = kHits - counted;
  EXPECT_GT(dodged, 60);
  EXPECT_LT(dodged, 140);
  EXPECT_EQ(effects, counted) << "a dodged hit does not flash";
  EXPECT_EQ(part.hitCounter, counted) << "a dodged hit is not counted by the breakable part";
  EXPECT_FLOAT_EQ(drone.currentHealth, 1e6f - static_cast<float>(counted));
}

TEST_F(SpecialRobotsTest, ADroneCirclesInFrontOfTheWallWithinReach) {
  game::BaseWall& wall = Wall({0.0f, 0.0f, 0.0f}, 1000.0f);
  const float front = wall.FrontAt(0.0f).z;
  game::DroneRobot& drone = DroneAt({0.0f, 0.0f, front + 0.6f});
  Frames(1);
  drone.Attack();
  ASSERT_TRUE(drone.isAttacking);
  ASSERT_TRUE(drone.isMoving);

  float least = 1e9f;
  float most = -1e9f;
  float leftmost = 1e9f;
  float rightmost = -1e9f;
  for (int frame = 0; frame < 300; ++frame) {
    Frames(1);
    const Vector3 at = drone.transform().position();
    least = std::min(least, at.z - front);
    most = std::max(most, at.z - front);
    leftmost = std::min(leftmost, at.x);
    rightmost = std::max(rightmost, at.x);
  }
  EXPECT_TRUE(drone.isMoving);
  EXPECT_GE(least, -0.01f) << "never behind the wall's front line";
  EXPECT_LT(most, drone.attackRange) << "always within reach";
  // Sideways travel must exceed 0.4 of the attack range with the shipped multiplier, which a drone
  // hovering on the spot would not reach.
  EXPECT_GT(rightmost - leftmost, drone.attackRange * drone.radiusMultiplier) << "it went round";
}

TEST_F(SpecialRobotsTest, ADroneThatLosesItsTargetStopsCirclingOnTheNextFrame) {
  game::BaseWall& wall = Wall({0.0f, 0.0f, 0.0f}, 1000.0f);
  game::DroneRobot& drone = DroneAt({0.0f, 0.0f, wall.FrontAt(0.0f).z + 0.6f});
  Frames(1);
  drone.Attack();
  Frames(10);
  ASSERT_TRUE(drone.isMoving);
  // A speed of 0 makes the later check meaningful: the agent can only be back at movingSpeed if
  // losing the target restored it.
  drone.agent->SetSpeed(0.0f);

  wall.TakeDamage(1000.0f, {});
  const Vector3 before = drone.transform().position();
  Frames(1);
  EXPECT_FALSE(drone.isMoving);
  EXPECT_FLOAT_EQ(drone.agent->speed(), drone.movingSpeed);
  // Only x is compared, so a step straight towards the wall line would not count as circling.
  EXPECT_FLOAT_EQ(drone.transform().position().x, before.x) << "no circling step after the loss";
}

TEST_F(SpecialRobotsTest, APooledDroneCirclesAgainInItsNextLife) {
  game::BaseWall& wall = Wall({0.0f, 0.0f, 0.0f}, 1000.0f);
  game::DroneRobot& drone = DroneAt({0.0f, 0.0f, wall.FrontAt(0.0f).z + 0.6f});
  Frames(1);
  drone.Attack();
  ASSERT_TRUE(drone.isMoving);

  drone.gameObject().SetActive(false);
  drone.gameObject().SetActive(true);
  // Proves the old life's flag was cleared, so the true expected below must come from the second
  // Attack.
  EXPECT_FALSE(drone.isMoving);
  drone.transform().SetPosition({0.0f, 0.0f, wall.FrontAt(0.0f).z + 0.6f});
  drone.Attack();
  EXPECT_TRUE(drone.isMoving);
  const Vector3 before = drone.transform().position();
  Frames(5);
  EXPECT_NE(drone.transform().position().x, before.x);
}

}  // namespace
