/*
 * Flies bullets of each shape at dummy targets and zombies and checks when, where and whether
 * their damage lands. A shot first books its damage on the target through PreDamage, flies over
 * the following frames, then gives the booking back and deals the damage, or gives it back alone
 * when it is cut short. Every way out has to return the bullet to its pool. The frame counts
 * assume sixty frames a second and a first step on the firing frame. Cases that loop destroy their
 * manager and targets so that the next one starts with full pools.
 */
#include "game/combat/Bullet.h"

#include <cmath>

#include "BulletFixture.h"
#include "game/core/WaveLoop.h"

namespace {

using combat_testing::BulletFixture;
using combat_testing::DummyTarget;
using game::Bullet;
using platform::Vector3;

using BulletTest = BulletFixture;

TEST_F(BulletTest, AnAimedShotLandsItsDamageWhenItsFlightEndsWhereverTheTargetWent) {
  // The speed field works differently by shape. For Straight it is units per second; a Parabolic
  // shot takes about sixty frames and a WithNoise shot at 0.5 about thirty, whatever the distance.
  // A framesWithoutHit of -1 marks shots that land inside the firing call.
  struct Case {
    const char* name;
    ShootType shape;
    float speed;
    float targetZ;
    int framesWithoutHit;  // frames run after firing with no damage yet
    int framesToHit;       // frames after firing by which it has landed
  };
  // Straight at 45 units/s moves 0.75 a frame: 7.5 units take ten steps,
  // the first on the firing frame.
  for (const Case c : {Case{"rigidbody", ShootType::Rigidbody, 0.0f, 10.0f, -1, 0},
                       Case{"straight behind the muzzle", ShootType::Straight, 45.0f, -3.0f, -1, 0},
                       Case{"straight", ShootType::Straight, 45.0f, 7.5f, 9, 10},
                       Case{"parabolic", ShootType::Parabolic, 2.0f, 10.0f, 58, 62},
                       Case{"with noise", ShootType::WithNoise, 0.5f, 10.0f, 28, 32}}) {
    SCOPED_TRACE(c.name);
    hits.clear();
    predicted = 0.0f;
    Manager({c.shape, c.speed});
    DummyTarget& target = Target({0.0f, 0.0f, c.targetZ});
    Bullet& bullet = Fire(target, 12.0f);
    EXPECT_FLOAT_EQ(predicted, c.framesWithoutHit >= 0 ? 12.0f : 0.0f)
        << "the target learns of the shot as it leaves (and a shot that lands at once gives it back)";
    // Taken from depth 10 to 60 in mid-flight, the target is still hit within the same frames. The
    // straight shot's target stays put, because that shape ends by the depth it reaches.
    if (c.shape != ShootType::Straight) target.transform().SetPosition({40.0f, 0.0f, 60.0f});

    if (c.framesWithoutHit >= 0) {
      Frames(c.framesWithoutHit);
      EXPECT_TRUE(hits.empty());
      EXPECT_TRUE(bullet.isShooting);
      // Ten steps are done after nine frames, as the first came with the shot, and the damage
      // lands on the frame after the last step. The curved shapes get a window of four frames
      // instead.
      Frames(c.framesToHit - c.framesWithoutHit);
    }
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_FLOAT_EQ(hits[0].damage, 12.0f);
    EXPECT_FLOAT_EQ(predicted, 0.0f) << "the booking is given back as the damage lands";
    EXPECT_FALSE(bullet.gameObject().activeSelf());
    EXPECT_FALSE(bullet.isShooting);
    EXPECT_EQ(Pool().pool.size(), 10u);
    // Longer than any of these flights, so a routine left running would show up as a second hit.
    Frames(70);
    EXPECT_EQ(hits.size(), 1u);

    scene().Destroy(manager->gameObject());
    scene().Destroy(target.gameObject());
    Frames(1);
  }
}

TEST_F(BulletTest, AStraightShotFliesAtTheHeadAndStopsOnceItReachesTheHeadsDepth) {
  Manager({ShootType::Straight, 60.0f});
  DummyTarget& target = Target({0.0f, 0.0f, 10.0f});
  platform::GameObject& head = Create("head");
  head.transform().SetParent(&target.transform(), false);
  // The head stands at depth 10 - 5 = 5, at the height of the muzzle, so aiming at the target's
  // own origin would give a different path and end.
  head.transform().SetLocalPosition({0.0f, 2.0f, -5.0f});
  target.head = &head.transform();

  Bullet& bullet = Fire(target, 5.0f, {0.0f, 2.0f, 0.0f});
  // At 60 units a second each step is one unit: the firing step and two frames make 3. Two more
  // frames reach 5, and the hit lands on the third.
  Frames(2);
  EXPECT_TRUE(hits.empty());
  EXPECT_NEAR(bullet.transform().position().z, 3.0f, 1e-4f);
  EXPECT_NEAR(bullet.transform().position().y, 2.0f, 1e-4f);
  Frames(3);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_NEAR(bullet.transform().position().z, 5.0f, 1e-4f) << "no snap to the target";
}

TEST_F(BulletTest, AStraightShotGivesUpAfterThreeHundredStepsAndStillHits) {
  Manager({ShootType::Straight, 0.0f});
  DummyTarget& target = Target({0.0f, 0.0f, 10.0f});
  Fire(target, 5.0f);
  // Without speed the bullet cannot arrive, so the step limit alone ends the flight. The firing
  // step counts, so all steps are used up after one frame less than the limit, and the hit follows
  // on the next.
  Frames(Bullet::kMaxStraightSteps - 1);
  EXPECT_TRUE(hits.empty());
  Frames(1);
  EXPECT_EQ(hits.size(), 1u);
}

TEST_F(BulletTest, AnAimedShotAtAMissingOrInactiveTargetGoesStraightBack) {
  Manager({ShootType::Rigidbody});
  DummyTarget& inactive = Target({0.0f, 0.0f, 10.0f});
  inactive.gameObject().SetActive(false);
  for (game::BaseUnit* aim : {static_cast<game::BaseUnit*>(&inactive), static_cast<game::BaseUnit*>(nullptr)}) {
    SCOPED_TRACE(aim ? "inactive" : "missing");
    // Takes the bullet from the pool and fires it directly, so it is the bullet's own check that
    // has to reject the target. Nothing may be booked, and the bullet must be back among the ten
    // at once.
    Bullet& bullet = *manager->SpawnFromPool(BulletType::PlayerBullet, {});
    bullet.ShootAtTarget(aim, 9.0f);
    EXPECT_FALSE(bullet.gameObject().activeSelf());
    EXPECT_EQ(Pool().pool.size(), 10u);
    EXPECT_EQ(bullet.currentRobot, nullptr);
  }
  EXPECT_FLOAT_EQ(predicted, 0.0f);
  EXPECT_TRUE(hits.empty());
}

TEST_F(BulletTest, AreaDamageHitsOnlyTheTargetAndSaysSo) {
  for (const DamageType type : {DamageType::Normal, DamageType::Area}) {
    SCOPED_TRACE(static_cast<int>(type));
    hits.clear();
    log.Clear();
    Manager({ShootType::Rigidbody, 0.0f, type});
    DummyTarget& target = Target({0.0f, 0.0f, 10.0f});
    // Both targets write to the same list, so a single entry shows that the neighbour half a unit
    // away was spared.
    DummyTarget& bystander = Target({0.5f, 0.0f, 10.0f});
    Fire(target, 7.0f);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(log.Contains(platform::LogLevel::Info, "Area Damage"), type == DamageType::Area);
    scene().Destroy(manager->gameObject());
    scene().Destroy(target.gameObject());
    scene().Destroy(bystander.gameObject());
    Frames(1);
  }
}

TEST_F(BulletTest, AShotCutShortGivesItsBookingBackAndOneFromAnEarlierLifeDoesNot) {
  enum class Cut { WaveEnd, Disabled, TargetReused };
  for (const Cut cut : {Cut::WaveEnd, Cut::Disabled, Cut::TargetReused}) {
    SCOPED_TRACE(static_cast<int>(cut));
    Manager({ShootType::Parabolic, 2.0f});
    game::Robot& zombie = Spawn(ZombieType::Basic, {0.5f, 0.0f, 30.0f});
    const float health = zombie.currentHealth;
    // Booking the full health marks the zombie as good as dead, and five frames later the shot is
    // still far from landing. Each cut then has to undo that mark.
    Bullet& shot = Fire(zombie, health);
    Frames(5);
    ASSERT_TRUE(zombie.preDeath);
    switch (cut) {
      case Cut::WaveEnd:
        game::WaveLoop::OnWaveEnd.Raise();
        break;
      case Cut::Disabled:
        shot.gameObject().SetActive(false);
        break;
      case Cut::TargetReused:
        // As the spawner hands a pooled zombie out again.
        zombie.gameObject().SetActive(false);
        // Starts a new life on the same object, so the bullet's reference still points at a live
        // zombie but belongs to the life before.
        scene().BeginNewLife(zombie.gameObject());
        zombie.gameObject().SetActive(true);
        // A booking of the new life, which has to survive: the prediction stays at health - 10. If
        // the old shot gave its own booking back here, it would be too high by the full health.
        zombie.PreDamage(10.0f);
        shot.gameObject().SetActive(false);
        break;
    }
    EXPECT_FALSE(shot.gameObject().activeSelf());
    EXPECT_FALSE(zombie.preDeath);
    EXPECT_FLOAT_EQ(zombie.healthHelper, cut == Cut::TargetReused ? health - 10.0f : health)
        << "a booking of the last life is not taken from the new one";
    // Well beyond the rest of a flight of about sixty frames.
    Frames(90);
    EXPECT_FALSE(zombie.isDeath) << "the damage never landed";
    scene().Destroy(manager->gameObject());
    scene().Destroy(zombie.gameObject());
    Frames(1);
  }
}

TEST_F(BulletTest, ALateBulletIsIgnoredByAZombieThatAnEarlierOneKilled) {
  Manager({ShootType::Parabolic, 2.0f});
  game::Robot& zombie = Spawn(ZombieType::Basic, {0.5f, 0.0f, 30.0f});
  int hitsTaken = 0;
  platform::EventToken token = zombie.OnTakeDamage.Subscribe([&hitsTaken] { ++hitsTaken; });
  const float health = zombie.currentHealth;

  Fire(zombie, health);
  // The second shot leaves twenty frames behind the first, so at frame 65 the first has landed and
  // the second is still out. Thirty frames later that one has ended too.
  Frames(20);
  Fire(zombie, health);
  EXPECT_TRUE(zombie.preDeath) << "both shots were counted before either landed";

  Frames(45);
  EXPECT_TRUE(zombie.isDeath);
  // BaseUnit by itself announces hits on a dead unit as well, so the count staying at 1 means that
  // the zombie turns the late bullet away. The single reward step depends on that.
  EXPECT_EQ(hitsTaken, 1);
  Frames(30);
  EXPECT_EQ(hitsTaken, 1);
  EXPECT_EQ(rewards.progress, 1);
  EXPECT_EQ(Pool().pool.size(), 10u);
  zombie.OnTakeDamage.Unsubscribe(token);
}

TEST_F(BulletTest, ATargetDestroyedMidFlightEndsTheFlightWithoutDamage) {
  for (const ShootType shape : {ShootType::Straight, ShootType::Parabolic}) {
    SCOPED_TRACE(static_cast<int>(shape));
    // At speed 3 the straight shot covers about 3.6 of its 20 units in the frames run here, so it
    // is the loss of the target that ends it, not arrival.
    Manager({shape, 3.0f});
    DummyTarget& target = Target({0.0f, 0.0f, 20.0f});
    Bullet& bullet = Fire(target, 5.0f);
    Frames(2);
    scene().Destroy(target.gameObject());
    Frames(70);
    EXPECT_TRUE(hits.empty());
    EXPECT_FALSE(bullet.gameObject().activeSelf());
    scene().Destroy(manager->gameObject());
    Frames(1);
  }
}

TEST_F(BulletTest, ConsecutiveNoiseShotsBendToOppositeSides) {
  Manager({ShootType::WithNoise, 0.5f});
  DummyTarget& target = Target({0.0f, 0.0f, 10.0f});
  Bullet& first = Fire(target, 1.0f);
  Bullet& second = Fire(target, 1.0f);
  Bullet& third = Fire(target, 1.0f);
  // About halfway through the flight, where the bend is widest. Muzzle and target both lie at x =
  // 0, so any x is pure bend, and the opposite signs show the side alternating from shot to shot.
  Frames(15);
  EXPECT_GT(first.transform().position().x, 1.0f);
  EXPECT_LT(second.transform().position().x, -1.0f);
  EXPECT_GT(third.transform().position().x, 1.0f);
  EXPECT_NEAR(first.transform().position().x, -second.transform().position().x, 1e-4f);
  for (const Bullet* bullet : {&first, &second}) {
    EXPECT_GT(bullet->transform().position().y, 2.0f) << "the arc rises twice as far as it bends";
    EXPECT_NEAR(bullet->transform().position().z, 5.0f, 0.5f);
  }
  EXPECT_NE(first.transform().rotation(), platform::Quaternion::identity()) << "it tumbles on its way";
}

TEST_F(BulletTest, AParabolaRisesByItsHeightHalfwayAndEndsOnTheAimPoint) {
  Manager({ShootType::Parabolic, 3.0f});
  DummyTarget& target = Target({4.0f, 0.0f, 12.0f});
  Bullet& bullet = Fire(target, 1.0f);
  Frames(29);  // the step of the firing frame plus 29: half a second
  // Thirty of some sixty steps put the bullet midway to (4, 0, 12), at x = 2 and z = 6, with the
  // speed of 3 as the height of the arc.
  EXPECT_NEAR(bullet.transform().position().y, 3.0f, 0.01f);
  EXPECT_NEAR(bullet.transform().position().x, 2.0f, 0.01f);
  EXPECT_NEAR(bullet.transform().position().z, 6.0f, 0.01f);
  Frames(40);
  // The bullet is back in the pool by now but keeps its last position, so the end of the flight
  // can still be read.
  EXPECT_NEAR(bullet.transform().position().x, 4.0f, 0.1f);
  EXPECT_NEAR(bullet.transform().position().z, 12.0f, 0.1f);
}

TEST_F(BulletTest, AShotAtAPointEndsExactlyThereDealsNoDamageAndGoesBack) {
  struct Case {
    const char* name;
    float speed;
    int framesInFlight;
  };
  // 10 units at 30 units/s take a third of a second.
  for (const Case c : {Case{"flying", 30.0f, 18}, Case{"without speed", 0.0f, 0}}) {
    SCOPED_TRACE(c.name);
    Manager({ShootType::Straight, c.speed});
    const Vector3 point{0.0f, 1.0f, 10.0f};
    // Noted before the shot, because the manager hands out the front of the pool.
    Bullet& bullet = *Pool().pool.front();
    manager->ShootAtDirection(50.0f, BulletType::PlayerBullet, {0.0f, 1.0f, 0.0f}, point);
    if (c.framesInFlight > 0) {
      // Twenty frames cover the 10 units: after 18 the bullet must still be short of the point,
      // after 21 it must be gone. With zero speed there is no flight time to work out, so it has
      // to arrive within the call.
      Frames(c.framesInFlight);
      EXPECT_TRUE(bullet.gameObject().activeSelf());
      EXPECT_LT(bullet.transform().position().z, 10.0f);
      Frames(3);
    }
    EXPECT_FALSE(bullet.gameObject().activeSelf());
    // Compared exactly: a shot at a point is set onto it at the end, unlike an aimed straight
    // shot, which stops where its last step left it.
    EXPECT_EQ(bullet.transform().position(), point);
    EXPECT_EQ(bullet.currentRobot, nullptr);
    EXPECT_EQ(Pool().pool.size(), 10u);
    scene().Destroy(manager->gameObject());
    Frames(1);
  }
}

TEST_F(BulletTest, AtTheEndOfAWaveEveryBulletVanishesAndNoneDealsDamage) {
  Manager({ShootType::Parabolic, 2.0f});
  DummyTarget& target = Target({0.0f, 0.0f, 10.0f});
  // Counted after the manager and the target exist but before a shot is fired, so a later
  // difference can come only from the bullets.
  const int listeners = game::WaveLoop::OnWaveEnd.SubscriberCount();
  Fire(target, 1.0f);
  Fire(target, 1.0f);
  // A shot at a point has no target to notice the end of the wave for it. The point is 100 units
  // off, so the bullet cannot have arrived when the wave ends.
  manager->ShootAtDirection(0.0f, BulletType::PlayerBullet, {}, {0.0f, 0.0f, 100.0f});
  Frames(5);
  ASSERT_EQ(Flying().size(), 3u);

  game::WaveLoop::OnWaveEnd.Raise();
  EXPECT_TRUE(Flying().empty());
  EXPECT_EQ(Pool().pool.size(), 10u);
  Frames(90);
  EXPECT_TRUE(hits.empty());
  EXPECT_EQ(game::WaveLoop::OnWaveEnd.SubscriberCount(), listeners) << "put-away bullets stop listening";
}

}  // namespace
