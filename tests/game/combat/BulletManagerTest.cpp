/*
 * Drives a bullet manager through its start, its hand-outs and its returns, and checks the queues
 * behind it. A bullet leaves the front of its kind's queue when taken and rejoins it when its
 * object is deactivated, while effect pairs sit in a second queue that rotates and is never used
 * up. The fixture's Manager call must come first in a test, since the pool helpers read the
 * manager it creates.
 */
#include "game/combat/BulletManager.h"

#include <algorithm>

#include "BulletFixture.h"
#include "game/flow/GameManager.h"
#include "platform/core/Quaternion.h"

namespace {

using combat_testing::BulletFixture;
using game::Bullet;
using game::BulletManager;
using platform::Vector3;

using BulletManagerTest = BulletFixture;

TEST_F(BulletManagerTest, StartUpMakesEachPoolInactiveWithItsKindAndOneEffectPairPerBullet) {
  Manager({}, 4);
  ASSERT_EQ(BulletManager::Instance, manager);
  for (const BulletType type : {BulletType::PlayerBullet, BulletType::EnemyBullet}) {
    game::BulletPool& pool = Pool(type);
    ASSERT_EQ(pool.pool.size(), 4u);
    ASSERT_EQ(pool.particlePool.size(), 4u);
    for (std::size_t i = 0; i < pool.pool.size(); ++i) {
      const Bullet& bullet = *pool.pool[i];
      EXPECT_EQ(bullet.bulletType, type);
      EXPECT_FALSE(bullet.gameObject().activeSelf());
      EXPECT_EQ(&bullet.transform().parent()->gameObject(), &manager->gameObject());
      // Bullets and effect pairs are matched by index at start, so bullet i holds the pair at
      // position i.
      EXPECT_EQ(bullet.bulletParticle.hitParticle, pool.particlePool[i].hitParticle);
      ASSERT_NE(bullet.bulletParticle.shootingParticle, nullptr);
      EXPECT_FALSE(bullet.bulletParticle.shootingParticle->gameObject().activeSelf());
    }
  }
  EXPECT_TRUE(Flying().empty());
}

TEST_F(BulletManagerTest, TakingAnEleventhBulletWhileTenFlyGrowsThePoolByTen) {
  Manager({}, 10);
  // Ten hand-outs empty the queue, so the next request has to make new bullets.
  for (int i = 0; i < 10; ++i) ASSERT_NE(manager->SpawnFromPool(BulletType::PlayerBullet, {}), nullptr);
  ASSERT_TRUE(Pool().pool.empty());

  const Bullet* eleventh = manager->SpawnFromPool(BulletType::PlayerBullet, {1.0f, 2.0f, 3.0f});
  ASSERT_NE(eleventh, nullptr);
  EXPECT_EQ(eleventh->bulletType, BulletType::PlayerBullet);
  EXPECT_EQ(eleventh->transform().position(), Vector3(1.0f, 2.0f, 3.0f));
  EXPECT_EQ(Flying().size(), 11u);
  // Growing adds ten bullets and one of them is handed out at once, which leaves nine.
  EXPECT_EQ(Pool().pool.size(), 9u);
  EXPECT_EQ(Pool().particlePool.size(), 10u) << "grown bullets bring no effect pairs";
  EXPECT_EQ(Pool(BulletType::EnemyBullet).pool.size(), 10u);
}

TEST_F(BulletManagerTest, APoolWithoutEffectPairsStillHandsOutBullets) {
  // With size 0 there are neither bullets nor effect pairs, so the first request has to grow the
  // pool and cope with an empty pair queue.
  Manager({}, 0);
  Bullet* bullet = manager->SpawnFromPool(BulletType::PlayerBullet, {});
  ASSERT_NE(bullet, nullptr);
  EXPECT_TRUE(bullet->gameObject().activeSelf());
  EXPECT_EQ(Pool().pool.size(), 9u);
  // Deactivating the object is enough to bring the bullet back; no explicit return is needed.
  bullet->gameObject().SetActive(false);
  EXPECT_EQ(Pool().pool.size(), 10u);
}

TEST_F(BulletManagerTest, AKindWithoutAPoolGivesNoBullet) {
  Manager({});
  // The fixture sets up pools for PlayerBullet and EnemyBullet only, so both calls here name a
  // kind the manager does not know.
  EXPECT_EQ(manager->SpawnFromPool(BulletType::PlayerBullet2, {}), nullptr);
  manager->ShootAtDirection(10.0f, BulletType::EnemyBullet2, {}, {0.0f, 0.0f, 5.0f});
  EXPECT_TRUE(Flying().empty());
}

TEST_F(BulletManagerTest, AMissingTemplateGivesNoBulletInsteadOfGrowingForever) {
  Manager({}, 0);
  // Registering the name again swaps in a template without a Bullet. Size 0 matters: no bullet was
  // made from the earlier template, so the first growth already meets the empty one.
  scene().RegisterTemplate(kTemplate, [](platform::GameObject&) {});
  EXPECT_EQ(manager->SpawnFromPool(BulletType::PlayerBullet, {}), nullptr);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Bullet template TestBullet has no Bullet"));
}

TEST_F(BulletManagerTest, ABulletIsQueuedOnceHowEverOftenItIsReturned) {
  Manager({}, 2);
  Bullet& bullet = *manager->SpawnFromPool(BulletType::PlayerBullet, {});
  manager->ReturnToPool(bullet, BulletType::PlayerBullet);
  manager->ReturnToPool(bullet, BulletType::PlayerBullet);
  // A third way back for a bullet that is already queued. A second entry in the queue would let
  // two shots share one bullet.
  bullet.WaveEnd();
  EXPECT_FALSE(bullet.gameObject().activeSelf());
  EXPECT_EQ(std::count(Pool().pool.begin(), Pool().pool.end(), &bullet), 1);
  EXPECT_EQ(Pool().pool.size(), 2u);

  Bullet& other = *manager->SpawnFromPool(BulletType::PlayerBullet, {});
  manager->ReturnToPool(other, BulletType::PlayerBullet2);
  EXPECT_TRUE(other.gameObject().activeSelf()) << "a kind without a pool takes nothing back";
}

TEST_F(BulletManagerTest, ATakenBulletStandsUnrotatedAtItsMuzzleWithAClearTrail) {
  Manager({}, 1);
  Bullet& bullet = *manager->SpawnFromPool(BulletType::PlayerBullet, {});
  // Leaves the bullet turned, moved and with a trail, so the checks after the second hand-out can
  // tell a reset from a bullet that was never disturbed.
  bullet.transform().SetRotation(platform::Quaternion::Euler(30.0f, 40.0f, 50.0f));
  bullet.transform().SetPosition({0.0f, 0.0f, 2.0f});
  Frames(2);
  ASSERT_GT(bullet.trail->positionCount(), 0);
  bullet.gameObject().SetActive(false);

  // The pool holds a single bullet, so the one used before must come out again.
  Bullet* again = manager->SpawnFromPool(BulletType::PlayerBullet, {5.0f, 1.0f, 0.0f});
  ASSERT_EQ(again, &bullet);
  EXPECT_EQ(bullet.transform().position(), Vector3(5.0f, 1.0f, 0.0f));
  EXPECT_EQ(bullet.transform().rotation(), platform::Quaternion::identity());
  EXPECT_EQ(bullet.trail->positionCount(), 0);
}

TEST_F(BulletManagerTest, EffectPairsOfAKindAreUsedInTurn) {
  Manager({}, 3);
  // Copied before anything plays, because each use moves a pair to the back and the live queue no
  // longer matches the starting order.
  const platform::RingQueue<game::BulletParticle> pairs = Pool().particlePool;
  for (int i = 0; i < 4; ++i) {
    // Passing false plays the impact half of the pair and leaves the muzzle half inactive.
    manager->PlayParticleFromPool(BulletType::PlayerBullet, {static_cast<float>(i), 0.0f, 0.0f}, false);
  }
  EXPECT_EQ(pairs[0].hitParticle->transform().position().x, 3.0f) << "the fourth hit reuses the first pair";
  EXPECT_EQ(pairs[1].hitParticle->transform().position().x, 1.0f);
  EXPECT_EQ(pairs[2].hitParticle->transform().position().x, 2.0f);
  EXPECT_TRUE(pairs[1].hitParticle->isPlaying());
  EXPECT_FALSE(pairs[1].shootingParticle->gameObject().activeSelf());
  // Four uses of three pairs go 0, 1, 2, 0, so the pair next in line is number 1.
  EXPECT_EQ(Pool().particlePool.front().hitParticle, pairs[1].hitParticle);
}

TEST_F(BulletManagerTest, ABulletFlashesWhenTakenAndShowsItsImpactWhenPutAway) {
  Manager({}, 1);
  const game::BulletParticle pair = Pool().particlePool.front();
  Bullet& bullet = *manager->SpawnFromPool(BulletType::PlayerBullet, {0.0f, 1.0f, 2.0f});
  EXPECT_TRUE(pair.shootingParticle->isPlaying());
  EXPECT_EQ(pair.shootingParticle->transform().position(), Vector3(0.0f, 1.0f, 2.0f));
  EXPECT_FALSE(pair.hitParticle->isPlaying());

  // Moved away from the muzzle so that the impact's place can be told from the place of the flash.
  bullet.transform().SetPosition({0.0f, 1.0f, 9.0f});
  bullet.gameObject().SetActive(false);
  EXPECT_TRUE(pair.hitParticle->isPlaying());
  EXPECT_EQ(pair.hitParticle->transform().position(), Vector3(0.0f, 1.0f, 9.0f));
}

TEST_F(BulletManagerTest, NoImpactShowsOnceTheGameIsOver) {
  auto& game = Create("GameManager").AddComponent<game::GameManager>();
  // A new GameManager already counts as over, so the test needs no further step to end the game.
  ASSERT_TRUE(game.gameOver);
  Manager({}, 1);
  const game::BulletParticle pair = Pool().particlePool.front();
  manager->SpawnFromPool(BulletType::PlayerBullet, {})->gameObject().SetActive(false);
  EXPECT_FALSE(pair.hitParticle->isPlaying());
  // Only the effect is held back; the bullet still returns to its queue.
  EXPECT_EQ(Pool().pool.size(), 1u);
}

TEST_F(BulletManagerTest, ASecondManagerWarnsAndRemovesItself) {
  BulletManager& first = Manager({}, 2);
  platform::GameObject& other = Create("other");
  {
    const platform::Scene::BuildScope scope(scene());
    BulletManager& second = other.AddComponent<BulletManager>();
    game::BulletPool pool;
    pool.bulletTemplate = kTemplate;
    pool.size = 5;
    second.bullets.push_back(pool);
  }
  EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "Another instance of BulletManager already exists!"));
  EXPECT_EQ(BulletManager::Instance, &first);
  // The second manager was given a pool of five, so having no children shows that it gave up
  // before making any bullets.
  EXPECT_TRUE(other.transform().children().empty());
  // The removal takes effect during the next frame. The instance is checked again afterwards,
  // since the departing manager must not clear the first one's registration.
  Frames(1);
  EXPECT_EQ(other.GetComponent<BulletManager>(), nullptr);
  EXPECT_EQ(BulletManager::Instance, &first);
}

}  // namespace
