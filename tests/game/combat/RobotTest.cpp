/*
 * Follows a zombie robot through its life: being hit, booked, killed, pooled and woken again,
 * attacking walls, jumping, and leaving at the end of a wave. Most tests spawn one into the lanes,
 * call TakeDamage, PreDamage or Die, or raise a static event, and then step time with Seconds to
 * see the delayed effects. State is read from the robot, its animator and agent, and from what it
 * shares with the fixture: rewards, sounds, the zombie registry and the strip index.
 */
#include "game/combat/Robot.h"

#include <cmath>

#include <gmock/gmock.h>

#include "ZombieFixture.h"
#include "game/combat/FixedFieldBorders.h"
#include "game/core/WaveLoop.h"
#include "platform/anim/Animator.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavMeshAgent.h"

namespace {

using combat_testing::ZombieFixture;
using game::Robot;
using platform::Vector3;

using RobotTest = ZombieFixture;

TEST_F(RobotTest, OnlyHitsThatLeaveMoreHealthThanTheyTookStaggerAndShieldsNeverDo) {
  struct Case {
    ZombieType kind;
    float health;
    float damage;
    bool staggers;
    bool dies;
  };
  // A stagger needs the health left to exceed the damage. 1 of 50 leaves 49 and staggers; 25 of 50
  // leaves 25, which is not more than 25, so it does not; 30 of 30 leaves nothing and kills. The
  // shield kinds take the same light hit as the first Basic case and stand firm.
  for (const Case c : {Case{ZombieType::MetalShield, 50.0f, 1.0f, false, false},
                       Case{ZombieType::WoodShield, 50.0f, 1.0f, false, false},
                       Case{ZombieType::Basic, 50.0f, 1.0f, true, false},
                       Case{ZombieType::Basic, 50.0f, 25.0f, false, false},
                       Case{ZombieType::Basic, 30.0f, 30.0f, false, true}}) {
    SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(c.kind) << ", " << c.damage << " of "
                                    << c.health);
    Robot& zombie = Spawn(c.kind, {0.5f, 0.0f, 30.0f});
    zombie.SetHealth(c.health);
    zombie.TakeDamage(c.damage, zombie.transform().position());

    EXPECT_EQ(zombie.isDeath, c.dies);
    EXPECT_EQ(zombie.isPushingBack, c.staggers);
    EXPECT_EQ(zombie.idle, c.staggers);
    EXPECT_EQ(zombie.anim->GetTrigger(zombie.hitTriggerHash), c.staggers);
    // A staggering zombie must not turn, so its agent's angular speed is zero until the recovery
    // restores _turnSpeed.
    EXPECT_FLOAT_EQ(zombie.agent->angularSpeed(), c.staggers ? 0.0f : zombie._turnSpeed);
    if (c.staggers) {
      // The reaction number can differ from hit to hit, so only its range and its being whole are
      // checked.
      const float reaction = zombie.anim->GetFloat(zombie.hitImpactHash);
      EXPECT_TRUE(reaction >= 0.0f && reaction <= 6.0f && reaction == std::floor(reaction)) << reaction;
    }

    // The stagger is over within 0.3 seconds. The same checks hold for the cases that did not
    // stagger, which shows that they were left undisturbed.
    Seconds(0.3f);
    EXPECT_FALSE(zombie.isPushingBack);
    EXPECT_FALSE(zombie.idle);
    EXPECT_FLOAT_EQ(zombie.agent->angularSpeed(), zombie._turnSpeed);
  }
}

TEST_F(RobotTest, AZombieKilledByDamageIsCountedOnceAndShrinksAwayAboutASecondLater) {
  Robot& zombie = Spawn(ZombieType::Construction, {0.5f, 0.0f, 30.0f});
  int deaths = 0;
  platform::EventToken token = zombie.OnRobotDies.Subscribe([&deaths] { ++deaths; });

  zombie.TakeDamage(zombie.currentHealth, zombie.transform().position());
  // A second hit on the corpse must not raise the death event or pay the reward again.
  zombie.TakeDamage(10.0f, zombie.transform().position());
  EXPECT_TRUE(zombie.isDeath);
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(rewards.progress, 1);
  EXPECT_EQ(rewards.coinCredits, 1);
  EXPECT_EQ(rewards.coins, catalog.FindZombie(ZombieType::Construction)->CoinReward);
  EXPECT_TRUE(zombie.anim->GetTrigger(zombie.dieHash));
  const float death = zombie.anim->GetFloat(zombie.blendHash);
  EXPECT_TRUE(death >= 0.0f && death <= 13.0f && death == std::floor(death)) << death;

  // The steps bracket the delayed part of the death: nothing at 0.85 s, sounds and shrinking by
  // 0.95 s, and the object switched off by 1.05 s. Changing a delay in the robot moves these
  // edges.
  Seconds(0.85f);
  EXPECT_TRUE(zombie.gameObject().activeSelf());
  EXPECT_FALSE(Heard(sound->coinSound)) << "the picture coin comes 0.9 s after death";

  Seconds(0.1f);
  EXPECT_TRUE(Heard(sound->zombieHitSounds));
  EXPECT_TRUE(Heard(sound->coinSound));
  EXPECT_TRUE(zombie.gameObject().activeSelf());
  EXPECT_LT(zombie.transform().localScale().x, 1.0f);

  Seconds(0.1f);
  EXPECT_FALSE(zombie.gameObject().activeSelf());
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(rewards.coinCredits, 1);
  // The handler holds a reference to the local deaths counter, so it must be gone before that
  // variable is.
  zombie.OnRobotDies.Unsubscribe(token);
}

TEST_F(RobotTest, AnImmediateDeathVanishesAtOnceWithNothingCounted) {
  Robot& zombie = Spawn(ZombieType::Basic, {0.5f, 0.0f, 30.0f});
  int deaths = 0;
  platform::EventToken token = zombie.OnRobotDies.Subscribe([&deaths] { ++deaths; });

  zombie.Die(true);
  EXPECT_FALSE(zombie.gameObject().activeSelf());
  // An ordinary death plays out in about a second, so waiting 1.5 seconds also catches a reward or
  // sound that was merely delayed.
  Seconds(1.5f);
  EXPECT_EQ(deaths, 0);
  EXPECT_EQ(rewards.progress, 0);
  EXPECT_EQ(rewards.coinCredits, 0);
  EXPECT_FALSE(Heard(sound->zombieHitSounds));
  EXPECT_FALSE(Listed(zombie));
  zombie.OnRobotDies.Unsubscribe(token);
}

TEST_F(RobotTest, BulletsInFlightMarkAZombieDoomedOnceTheyAddUpToItsHealth) {
  Robot& zombie = Spawn(ZombieType::Basic, {0.5f, 0.0f, 30.0f});
  ASSERT_FLOAT_EQ(zombie.healthHelper, 75.0f);
  // healthHelper runs 75, 25, 0, -5 over the three bookings, and reaching exactly zero already
  // dooms the zombie. Giving 25 back makes it 20, above zero again, so preDeath is cleared.
  zombie.PreDamage(50.0f);
  EXPECT_FALSE(zombie.preDeath);
  zombie.PreDamage(25.0f);
  EXPECT_TRUE(zombie.preDeath);
  zombie.PreDamage(5.0f);
  EXPECT_FLOAT_EQ(zombie.healthHelper, -5.0f) << "a doomed zombie still counts every booking";
  zombie.CancelPreDamage(25.0f);
  EXPECT_FALSE(zombie.preDeath) << "a booking given back makes it a target again";
  EXPECT_FLOAT_EQ(zombie.healthHelper, 20.0f);
  zombie.TakeDamage(10.0f, {});
  EXPECT_FLOAT_EQ(zombie.healthHelper, 10.0f) << "damage from outside a booking counts too";
  // This takes the helper from 10 to -15 and dooms the zombie again, so the re-enabling below has
  // a real booking to wipe.
  zombie.PreDamage(25.0f);

  zombie.gameObject().SetActive(false);
  zombie.gameObject().SetActive(true);
  EXPECT_FALSE(zombie.preDeath);
  EXPECT_FLOAT_EQ(zombie.healthHelper, 75.0f);
}

TEST_F(RobotTest, AZombieMeasuresOnlyAlongZSoOneFarOffInXStillAttacks) {
  game::BaseWall& wall = Wall({0.0f, 0.0f, 0.0f}, 100.0f);
  // The zombie is 30 away in x but only 1 in z. A straight-line distance would keep it far out of
  // reach of the wall.
  Robot& zombie = Spawn(ZombieType::Basic, {30.0f, 0.0f, 1.0f});
  EXPECT_EQ(zombie.currentTarget, &wall);

  Seconds(2.1f);
  EXPECT_TRUE(zombie.isAttacking);
  EXPECT_TRUE(zombie.anim->GetBool(zombie.attackHash));
  Seconds(1.0f);
  EXPECT_LT(wall.currentHealth, 100.0f) << "the attack clip's beat lands the blow";
}

TEST_F(RobotTest, AFastZombieAnimatesAtDoubleSpeedExceptInItsAttackStance) {
  game::BaseWall& wall = Wall({0.0f, 0.0f, 0.0f}, 1000.0f);
  Robot& zombie = Spawn(ZombieType::Fast, {0.5f, 0.0f, 0.5f});
  EXPECT_FLOAT_EQ(zombie.anim->speed, 2.0f);

  // Double speed belongs to the walk. In the attack stance the animator drops to 1, and the blow
  // still has to land from the clip played at that speed.
  Seconds(2.1f);
  ASSERT_TRUE(zombie.isAttacking);
  EXPECT_FLOAT_EQ(zombie.anim->speed, 1.0f);
  Seconds(0.6f);
  EXPECT_LT(wall.currentHealth, wall.maxHealth) << "its attack clip kept the beat at speed 1";
}

TEST_F(RobotTest, ABlowAtAFallenTargetEndsTheAttackAndRestoresTheWalk) {
  game::BaseWall& wall = Wall({0.0f, 0.0f, 0.0f}, 10.0f);
  Robot& zombie = Spawn(ZombieType::Basic, {0.5f, 0.0f, 30.0f});
  wall.TakeDamage(10.0f, {});
  ASSERT_TRUE(wall.isDeath);
  // Stopping the agent by hand makes the return to movingSpeed visible; without it the speed check
  // could pass with nothing restored.
  zombie.agent->SetSpeed(0.0f);

  zombie.Attack();
  EXPECT_FALSE(zombie.isAttacking);
  EXPECT_FALSE(zombie.hasTarget);
  EXPECT_FLOAT_EQ(zombie.agent->speed(), zombie.movingSpeed);
  EXPECT_FLOAT_EQ(wall.currentHealth, 0.0f);
}

TEST_F(RobotTest, AtTheEndOfAWaveAZombieStopsAndLeavesTheRegistryASecondLater) {
  // With the last wave element marked as spawned, an emptied registry might be taken for a cleared
  // wave. The final check on wavesCleared shows that a zombie leaving because the wave ended does
  // not count as that.
  waveLoop.lastWaveElementSpawned = true;
  Wall({0.0f, 0.0f, 0.0f}, 100.0f);
  Robot& zombie = Spawn(ZombieType::Basic, {0.5f, 0.0f, 30.0f});
  game::WaveLoop::OnWaveEnd.Raise();
  EXPECT_TRUE(zombie.idle);
  EXPECT_FALSE(zombie.hasTarget);

  Seconds(0.9f);
  EXPECT_TRUE(Listed(zombie));
  Seconds(0.2f);
  EXPECT_FALSE(Listed(zombie));
  EXPECT_EQ(waveLoop.wavesCleared, 0);
}

TEST_F(RobotTest, AGlitchJumpLandsBetweenTheBordersAndRefilesTheZombie) {
  const game::FixedFieldBorders borders(-3.0f, 3.0f);
  Robot& zombie = Spawn(ZombieType::Gamer, {8.5f, 0.0f, 20.0f});
  Frames(1);
  // Even one point of damage sets off the jump. The zombie starts at x 8.5, outside the borders,
  // so landing between -3 and 3 proves that the target was held to them.
  zombie.TakeDamage(1.0f, zombie.transform().position());

  Seconds(0.6f);
  const float x = zombie.transform().position().x;
  EXPECT_GE(x, -3.0f);
  EXPECT_LE(x, 3.0f);
  EXPECT_EQ(zombie.CurrentBucket, static_cast<int>(std::floor(x)));
  // ElementsAre demands exactly one entry, so a zombie filed twice would fail here, while strip 8
  // must have let it go.
  EXPECT_THAT(segments->UnitsIn(zombie.CurrentBucket), testing::ElementsAre(&zombie));
  EXPECT_TRUE(segments->UnitsIn(8).empty());
}

TEST_F(RobotTest, APlacedPlayerRobotMakesLivingZombiesRefileButNotTheDead) {
  Robot& walker = Spawn(ZombieType::Basic, {0.5f, 0.0f, 30.0f});
  Robot& corpse = Spawn(ZombieType::Basic, {1.5f, 0.0f, 30.0f});
  corpse.TakeDamage(corpse.currentHealth, {});
  Frames(1);

  // Both are moved through the transform only and no frame runs before the event, so any refiling
  // seen below comes from the event itself.
  walker.transform().SetPosition({2.5f, 0.0f, 20.0f});
  corpse.transform().SetPosition({4.5f, 0.0f, 20.0f});
  Robot::OnRobotSpawned.Raise(nullptr);
  EXPECT_THAT(segments->UnitsIn(2), testing::ElementsAre(&walker));
  EXPECT_TRUE(segments->UnitsIn(4).empty()) << "a corpse back in the index would draw fire";
}

TEST_F(RobotTest, AZombiePooledMidStaggerStaggersAgainInItsNextLife) {
  Robot& zombie = Spawn(ZombieType::Basic, {0.5f, 0.0f, 30.0f});
  zombie.TakeDamage(1.0f, {});
  ASSERT_TRUE(zombie.isPushingBack);
  // No time passes between the hit and the pooling, so the usual 0.3-second recovery cannot have
  // restored the turn speed; disabling the object has to do it.
  zombie.gameObject().SetActive(false);
  EXPECT_FLOAT_EQ(zombie.agent->angularSpeed(), zombie._turnSpeed);

  zombie.gameObject().SetActive(true);
  zombie.TakeDamage(1.0f, {});
  EXPECT_TRUE(zombie.isPushingBack);
  EXPECT_TRUE(zombie.idle);
}

}  // namespace
