/*
 * Drives a deployed pistol soldier's robot through target choice, turning, firing and upgrades.
 * Zombies are spawned into the lanes, Placed drops the soldier, and the tests then run frames or
 * call SoldierAttack and GetNewZombieTarget directly. What the robot can choose depends on the
 * strip index, on the preDeath bookings made by bullets in flight, and on the static glitch and
 * upgrade events. Spawning before Placed matters where a test expects a target straight away.
 */
#include <cmath>

#include "SoldierFixture.h"
#include "game/bases/RobotUpgradeManager.h"
#include "game/combat/BaseUnit.h"
#include "game/combat/DroneRobot.h"
#include "platform/core/Quaternion.h"

namespace {

using combat_testing::SoldierFixture;
using game::Robot;
using game::Soldier;
using platform::Vector3;

// A pistol soldier out in the band at x 0 (attack range 4: strips -4 to 4
// of width 1 are searched).
class PlayerRobotTest : public SoldierFixture {
 protected:
  // Deploys, loads and drops a soldier, then hands back its robot. Several tests find
  // currentTarget already set on return, so a zombie meant to be the first choice has to be
  // spawned before this call.
  Robot& Placed(Vector3 at = {0.0f, 0.0f, 3.0f}) {
    Soldier& soldier = Deploy(RobotType::Pistol);
    Load(50);
    Drop(soldier, at);
    return *soldier.robot;
  }
};

TEST_F(PlayerRobotTest, OnlyZombiesFiledInTheStripsItsRangeTouchesCanBeChosen) {
  Robot& outside = Spawn(ZombieType::Tank, {5.5f, 0.0f, 10.0f});
  Robot& robot = Placed();
  EXPECT_FALSE(robot.GetNewZombieTarget()) << "strip 5 lies beyond x + 4";
  EXPECT_EQ(robot.currentTarget, nullptr);
  EXPECT_FALSE(robot.isAttacking);

  // Whole strips count, not exact distance: x 4.9 is farther than the range of 4, but floor(4.9)
  // is strip 4, the last one searched.
  Robot& edge = Spawn(ZombieType::Tank, {4.9f, 0.0f, 25.0f});
  EXPECT_TRUE(robot.GetNewZombieTarget()) << "strip 4 is touched by x + 4";
  EXPECT_EQ(robot.currentTarget, &edge);
  EXPECT_NE(robot.currentTarget, &outside);
}

TEST_F(PlayerRobotTest, AfterItsFirstSecondItChoosesAnewEveryFrame) {
  Robot& first = Spawn(ZombieType::Tank, {1.0f, 0.0f, 25.0f});
  Robot& robot = Placed();
  ASSERT_EQ(robot.currentTarget, &first);

  // From z 3 the first zombie starts 22 away in z and the early one 12. The nearer one is ignored
  // at half a second and chosen only once the first second has passed.
  Seconds(0.5f);
  Robot& early = Spawn(ZombieType::Tank, {-1.0f, 0.0f, 15.0f});
  Frames(1);
  EXPECT_EQ(robot.currentTarget, &first) << "not yet confirmed";
  Seconds(0.6f);
  EXPECT_EQ(robot.currentTarget, &early) << "the nearer one at the first confirmation";

  Robot& nearer = Spawn(ZombieType::Tank, {2.0f, 0.0f, 8.0f});
  Frames(1);
  EXPECT_EQ(robot.currentTarget, &nearer) << "on the very next frame";
}

TEST_F(PlayerRobotTest, ItTurnsOnlyAboutUpTowardsItsTarget) {
  // The target starts 4 to the right and 4 ahead, a 45 degree bearing with an x part near 0.7. The
  // bound of 0.3 leaves room for the zombie walking and for a turn still under way.
  Spawn(ZombieType::Tank, {4.0f, 0.0f, 7.0f});
  Robot& robot = Placed();
  Seconds(1.0f);
  const Vector3 facing = robot.rotateTransform->forward();
  EXPECT_NEAR(facing.y, 0.0f, 1e-4f);
  EXPECT_GT(facing.x, 0.3f) << "turned towards the right-hand lane";
}

TEST_F(PlayerRobotTest, ADoomedTargetIsReplacedBeforeTheShotOfTheSameBeat) {
  Robot& doomed = Spawn(ZombieType::Tank, {1.0f, 0.0f, 15.0f});
  Robot& other = Spawn(ZombieType::Tank, {-1.0f, 0.0f, 20.0f});
  Robot& robot = Placed();
  ASSERT_EQ(robot.currentTarget, &doomed);
  // Booking the whole of healthHelper dooms the zombie without hurting it, so the robot still
  // holds a living target that is already spoken for.
  doomed.PreDamage(doomed.healthHelper);
  ASSERT_TRUE(doomed.preDeath);
  const std::size_t before = Flying().size();

  robot.SoldierAttack();
  EXPECT_EQ(robot.currentTarget, &other);
  ASSERT_EQ(Flying().size(), before + 1);
  EXPECT_EQ(Flying().back()->currentRobot, &other);
}

TEST_F(PlayerRobotTest, ADroneThatDodgesTheKillingShotIsATargetAgainAndFallsToTheNext) {
  auto* drone = dynamic_cast<game::DroneRobot*>(&Spawn(ZombieType::Gamer, {1.0f, 0.0f, 15.0f}));
  ASSERT_NE(drone, nullptr);
  Robot& robot = Placed();
  ASSERT_EQ(robot.currentTarget, drone);
  // With health equal to one shot's damage, a single booking is enough to set preDeath, and a
  // dodge chance of 1 makes that shot miss.
  drone->SetHealth(robot.damage);
  drone->dodgePossibility = 1.0f;

  robot.SoldierAttack();
  EXPECT_TRUE(drone->preDeath) << "the killing shot is booked as it leaves";
  ASSERT_LT(FramesUntil([&] { return Aimed(Flying()) == 0; }), 600);
  EXPECT_FALSE(drone->isDeath);
  EXPECT_FALSE(drone->preDeath) << "the dodged shot gave its booking back";
  EXPECT_FLOAT_EQ(drone->healthHelper, drone->currentHealth);

  drone->dodgePossibility = 0.0f;
  // Clearing the target first shows that the search itself finds the drone again, rather than an
  // old pointer surviving.
  robot.currentTarget = nullptr;
  EXPECT_TRUE(robot.GetNewZombieTarget()) << "the search offers it again";
  EXPECT_EQ(robot.currentTarget, drone);
  EXPECT_LT(FramesUntil([&] { return drone->isDeath; }, 1200), 1200) << "the soldier's own beats finish it";
}

TEST_F(PlayerRobotTest, WithoutAnyZombieInRangeABeatFiresAHarmlessShotAlongPlusZ) {
  Robot& outside = Spawn(ZombieType::Tank, {7.0f, 0.0f, 20.0f});
  Robot& robot = Placed({-1.0f, 0.0f, 3.0f});
  // Turned away from the lanes, and the muzzle off to one side.
  robot.transform().SetRotation(platform::Quaternion::Euler(0.0f, 90.0f, 0.0f));

  robot.SoldierAttack();
  EXPECT_FALSE(robot.hasTarget);
  EXPECT_FALSE(robot.isAttacking);
  ASSERT_EQ(Flying().size(), 1u);
  game::Bullet& shot = *Flying().front();
  EXPECT_FALSE(shot.isShooting);
  const Vector3 from = shot.transform().position();
  // The shot starts at the muzzle but aims at a point straight ahead of the robot's own position,
  // so its path is slightly slanted. The angle is therefore measured against aim - from and not
  // against pure +z.
  const Vector3 aim = robot.transform().position() + Vector3(0.0f, 0.0f, Robot::kMissShotReach);
  Frames(5);
  const Vector3 moved = shot.transform().position() - from;
  EXPECT_GT(moved.z, 1.0f);
  EXPECT_NEAR(Vector3::Angle(moved, aim - from), 0.0f, 0.1f) << "50 units along the world's +z from the robot";

  FramesUntil([&] { return Flying().empty(); });
  EXPECT_FLOAT_EQ(outside.currentHealth, outside.maxHealth);
}

TEST_F(PlayerRobotTest, ATargetThatGlitchesAwayIsDroppedAndReplacedAtOnce) {
  Robot& gamer = Spawn(ZombieType::Gamer, {1.0f, 0.0f, 12.0f});
  Robot& other = Spawn(ZombieType::Tank, {-2.0f, 0.0f, 20.0f});
  Robot& robot = Placed();
  ASSERT_EQ(robot.currentTarget, &gamer);

  // Its jump took it out of the searched strips.
  gamer.transform().SetPosition({7.5f, 0.0f, 12.0f});
  // Searches go by the filed strip, not by the transform, so moving the gamer alone would leave it
  // selectable. Strip 7 lies beyond the last searched strip, 4.
  segments->ForceUpdateBucket(gamer, 7.5f);
  game::BaseUnit::OnGlitch.Raise(&other);
  EXPECT_EQ(robot.currentTarget, &gamer) << "another unit's glitch changes nothing";
  game::BaseUnit::OnGlitch.Raise(&gamer);
  EXPECT_EQ(robot.currentTarget, &other);
  EXPECT_TRUE(robot.hasTarget);
}

TEST_F(PlayerRobotTest, AnUpgradeOfItsOwnKindAppliesThatLevelsStats) {
  Robot& robot = Placed();
  const float base = robot.damage;
  // The event is static and reaches robots of other kinds too, so each robot has to compare the
  // kind before it takes the new level's stats.
  game::RobotUpgradeManager::OnRobotUpgrade.Raise(RobotType::Sniper, 3);
  EXPECT_FLOAT_EQ(robot.damage, base);
  game::RobotUpgradeManager::OnRobotUpgrade.Raise(RobotType::Pistol, 3);
  EXPECT_GT(robot.damage, base);
}

}  // namespace
