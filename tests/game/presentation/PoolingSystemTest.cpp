/*
 * Exercises the pooling system's two kinds of pool, coins and plain objects, on small pools whose
 * sizes make every count predictable. Each test builds a system through the fixture, spawns and
 * returns objects, and then reads the queues and the log. The two kinds differ in how they grow:
 * an empty coin pool makes one coin and hands it out unqueued, while an empty object pool adds ten
 * objects and leaves the one it hands out in the queue. Later spawns therefore have to recognise a
 * queued object that is still in use by its being active.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "game/flow/GameManager.h"
#include "game/presentation/Coin.h"
#include "game/presentation/PoolTemplates.h"
#include "game/presentation/PoolingSystem.h"
#include "platform/core/Scene.h"
#include "platform/physics/Rigidbody.h"
#include "support/WorldFixture.h"

namespace {

using game::Coin;
using game::PoolingSystem;
using platform::GameObject;
using platform::LogLevel;
using platform::Vector3;
using PoolTag = PoolingSystem::PoolTag;

constexpr const char* kCrate = "Crate";

class PoolingSystemTest : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    game::PoolTemplates::Register(scene());
    // An empty template is enough, since the object pool tests look only at activity, transform
    // and queue membership.
    scene().RegisterTemplate(kCrate, [](GameObject&) {});
  }

  // Builds a system with the given pool lists. Either list may be empty, which leaves that kind of
  // pool without an entry for the tag.
  PoolingSystem& MakeSystem(std::vector<PoolingSystem::CoinPool> coinPools, std::vector<PoolingSystem::Pool> pools,
                            const char* name = "Pools") {
    // The scope holds back the component's start until it closes, so the lists assigned below are
    // in place when the pools get filled.
    const platform::Scene::BuildScope scope(scene());
    auto& system = Create(name).AddComponent<PoolingSystem>();
    system.coinPools = std::move(coinPools);
    system.pools = std::move(pools);
    return system;
  }
  PoolingSystem& CoinSystem(int size) { return MakeSystem({{PoolTag::Coin, "Coin", size}}, {}); }
  // Uses the Coin tag as well: coin pools and object pools live in separate dictionaries, so one
  // tag can name a pool in either.
  PoolingSystem& CrateSystem(int size) { return MakeSystem({}, {{PoolTag::Coin, kCrate, size}}); }

  // Reads with at(), so a missing pool throws instead of being created empty as operator[] would
  // do.
  static std::size_t Queued(const PoolingSystem& system) { return system.poolDictionary.at(PoolTag::Coin).size(); }
  static std::size_t QueuedCoins(const PoolingSystem& system) {
    return system.coinPoolDictionary.at(PoolTag::Coin).size();
  }
  // The invariant every operation keeps: an object is in the set exactly
  // when it is in the queue, and at most once.
  static void ExpectSetMatchesQueue(const PoolingSystem& system) {
    const auto& queue = system.poolDictionary.at(PoolTag::Coin);
    const std::set<GameObject*> distinct(queue.begin(), queue.end());
    // Equal sizes mean that no object is queued twice, because the set drops duplicates.
    EXPECT_EQ(distinct.size(), queue.size());
    const auto& set = system.poolHashSet.at(PoolTag::Coin);
    EXPECT_EQ(std::set<GameObject*>(set.begin(), set.end()), distinct);
  }
};

// ---- Coins

TEST_F(PoolingSystemTest, CoinPoolIsFilledWithInactiveCoinsAtCreation) {
  const PoolingSystem& system = CoinSystem(5);
  EXPECT_EQ(PoolingSystem::Instance, &system);
  ASSERT_EQ(QueuedCoins(system), 5u);
  for (const Coin* coin : system.coinPoolDictionary.at(PoolTag::Coin)) {
    EXPECT_FALSE(coin->gameObject().activeSelf());
  }
}

TEST_F(PoolingSystemTest, SixthCoinFromAPoolOfFiveIsMadeWithAWarning) {
  PoolingSystem& system = CoinSystem(5);
  std::set<Coin*> spawned;
  // Takes all five prepared coins. Emptying the pool must not warn yet; only a spawn that finds it
  // empty does.
  for (int i = 0; i < 5; ++i) spawned.insert(system.SpawnCoinFromPool(PoolTag::Coin, {}, 1));
  EXPECT_FALSE(log.Contains(LogLevel::Warning, "Appending coin pool because it's empty"));

  Coin* sixth = system.SpawnCoinFromPool(PoolTag::Coin, {}, 1);
  EXPECT_EQ(log.Count(LogLevel::Warning, "Appending coin pool because it's empty"), 1);
  ASSERT_NE(sixth, nullptr);
  // A new coin, not one of the five still in use.
  EXPECT_FALSE(spawned.contains(sixth));
  EXPECT_TRUE(sixth->gameObject().activeSelf());
  // Handed out, not left waiting in the queue as well.
  EXPECT_EQ(QueuedCoins(system), 0u);
}

TEST_F(PoolingSystemTest, SpawnedCoinIsThrownUpAndReturnsAfterItsCollectDelay) {
  PoolingSystem& system = CoinSystem(2);
  Coin* coin = system.SpawnCoinFromPool(PoolTag::Coin, {1.0f, 2.0f, 3.0f}, 25);
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(coin->coinReward, 25);
  EXPECT_TRUE(coin->gameObject().activeSelf());
  EXPECT_EQ(QueuedCoins(system), 1u);
  // Read before any frame has run, so the upward speed comes from the spawn itself and not from
  // the simulation.
  EXPECT_GT(coin->gameObject().GetComponent<platform::Rigidbody>()->velocity().y, 0.0f);

  Frames(6);
  // Higher than the spawn height of 2 after a tenth of a second.
  EXPECT_GT(coin->transform().position().y, 2.0f);

  // Together with the six frames above, this goes past the collect delay counted from the spawn.
  Seconds(coin->collectDelay);
  EXPECT_FALSE(coin->gameObject().activeSelf());
  const auto& queue = system.coinPoolDictionary.at(PoolTag::Coin);
  EXPECT_EQ(queue.size(), 2u);
  // Returned coins join at the back, so the coin that has waited longest is handed out first.
  EXPECT_EQ(queue.back(), coin);
}

TEST_F(PoolingSystemTest, CoinDisabledEarlyReturnsOnceAndComesBackAtRest) {
  PoolingSystem& system = CoinSystem(1);
  Coin* coin = system.SpawnCoinFromPool(PoolTag::Coin, {0.0f, 5.0f, 0.0f}, 3);
  Frames(3);
  // Deactivation alone puts the coin back in its queue; no call to ReturnCoinToPool is needed.
  coin->gameObject().SetActive(false);
  ASSERT_EQ(QueuedCoins(system), 1u);
  // Its collect routine died with the deactivation, so it never returns twice.
  Seconds(coin->collectDelay + 0.5f);
  EXPECT_EQ(QueuedCoins(system), 1u);

  // With a single coin in the pool, getting the same pointer again shows that it was reused and
  // not newly made.
  EXPECT_EQ(system.SpawnCoinFromPool(PoolTag::Coin, {4.0f, 1.0f, 0.0f}, 3), coin);
  EXPECT_EQ(coin->transform().position(), Vector3(4.0f, 1.0f, 0.0f));
}

TEST_F(PoolingSystemTest, CoinCallsWithoutACoinPoolWarnAndDoNothing) {
  PoolingSystem& system = CrateSystem(1);
  // The object pool under the same tag does not stand in for the missing coin pool.
  EXPECT_EQ(system.SpawnCoinFromPool(PoolTag::Coin, {}, 1), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Coin pool with tag 'Coin' doesn't exist."));

  GameObject& stray = Create("stray");
  system.ReturnCoinToPool(PoolTag::Coin, stray);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Pool with tag 'Coin' doesn't exist."));
}

// ---- Object pools

TEST_F(PoolingSystemTest, FourthSpawnFromAPoolOfThreeGrowsItByTen) {
  PoolingSystem& system = CrateSystem(3);
  ASSERT_EQ(Queued(system), 3u);
  // Drains the three prepared objects, so the next spawn finds the queue empty.
  for (int i = 0; i < 3; ++i) ASSERT_NE(system.SpawnObjectFromPool(PoolTag::Coin, {}), nullptr);
  EXPECT_EQ(Queued(system), 0u);

  GameObject* fourth = system.SpawnObjectFromPool(PoolTag::Coin, {});
  ASSERT_NE(fourth, nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Appending pool because it's empty"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Pool appended, new size(name): 10(Coin)"));
  // Growth hands out its last object and leaves it queued.
  EXPECT_EQ(Queued(system), 10u);
  // The object at the back is active while queued. A later spawn that reaches it has to skip it,
  // which is what the in-use check is for.
  EXPECT_EQ(system.poolDictionary.at(PoolTag::Coin).back(), fourth);
  ExpectSetMatchesQueue(system);
}

TEST_F(PoolingSystemTest, ObjectStillInUseIsNeverHandedOutAgain) {
  PoolingSystem& system = CrateSystem(3);
  std::set<GameObject*> spawned;
  // Spawns 1 to 3 empty the pool. The 4th adds ten objects and leaves its own at the back, spawns
  // 5 to 13 take the other nine, and the 14th finds only the 4th's object, still active.
  for (int i = 0; i < 14; ++i) {
    GameObject* object = system.SpawnObjectFromPool(PoolTag::Coin, {});
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(spawned.insert(object).second) << "spawn " << i << " handed out an object in use";
  }
  // The 14th met the 4th's object at the head, put it back and grew again.
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Pool appended, new size(name): 11(Coin)"));
  ExpectSetMatchesQueue(system);
}

TEST_F(PoolingSystemTest, SpawnPlacesActivatesAndRestoresScale) {
  PoolingSystem& system = CrateSystem(1);
  GameObject* crate = system.SpawnObjectFromPool(PoolTag::Coin, {2.0f, 0.0f, -1.0f});
  ASSERT_NE(crate, nullptr);
  // A zero scale shows whether the next spawn really sets the scale or just keeps what the last
  // user left.
  crate->transform().SetLocalScale({0.0f, 0.0f, 0.0f});
  system.ReturnToPool(PoolTag::Coin, *crate, false);

  // Must be the same crate, or the checks below would look at a fresh object that never had its
  // scale changed.
  ASSERT_EQ(system.SpawnObjectFromPool(PoolTag::Coin, {5.0f, 1.0f, 0.0f}), crate);
  EXPECT_TRUE(crate->activeSelf());
  EXPECT_EQ(crate->transform().position(), Vector3(5.0f, 1.0f, 0.0f));
  EXPECT_EQ(crate->transform().localScale(), Vector3::one());
}

TEST_F(PoolingSystemTest, ReturningTheSameObjectTwiceQueuesItOnce) {
  PoolingSystem& system = CrateSystem(2);
  GameObject* crate = system.SpawnObjectFromPool(PoolTag::Coin, {});
  GameObject& holder = Create("holder");
  // A foreign parent, so the test can see that returning an object also detaches it.
  crate->transform().SetParent(&holder.transform());

  system.ReturnToPool(PoolTag::Coin, *crate, false);
  // The set beside the queue is what lets the second return notice that the crate is already
  // there.
  system.ReturnToPool(PoolTag::Coin, *crate, false);
  EXPECT_EQ(Queued(system), 2u);
  EXPECT_FALSE(crate->activeSelf());
  EXPECT_EQ(crate->transform().parent(), nullptr);
  ExpectSetMatchesQueue(system);
}

TEST_F(PoolingSystemTest, ObjectReturnedActiveCountsAsInUse) {
  PoolingSystem& system = CrateSystem(1);
  GameObject* crate = system.SpawnObjectFromPool(PoolTag::Coin, {});
  // The last argument is the active state the object is left in. With true it goes into the queue
  // but stays active, and so still counts as in use.
  system.ReturnToPool(PoolTag::Coin, *crate, true);
  EXPECT_TRUE(crate->activeSelf());
  ASSERT_EQ(Queued(system), 1u);

  GameObject* next = system.SpawnObjectFromPool(PoolTag::Coin, {});
  EXPECT_NE(next, crate);
  // The active crate goes back into the queue and ten new objects join it: 1 + 10 = 11.
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Pool appended, new size(name): 11(Coin)"));
}

TEST_F(PoolingSystemTest, ObjectCallsWithoutAPoolWarnAndDoNothing) {
  PoolingSystem& system = CoinSystem(1);
  EXPECT_EQ(system.SpawnObjectFromPool(PoolTag::Coin, {}), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Warning, "Pool with tag 'Coin' doesn't exist."), 1);

  GameObject& stray = Create("stray");
  system.ReturnToPool(PoolTag::Coin, stray, false);
  EXPECT_EQ(log.Count(LogLevel::Warning, "Pool with tag 'Coin' doesn't exist."), 2);
  // Without a pool the object is not queued, but it is still switched off.
  EXPECT_FALSE(stray.activeSelf());

  // Appending grows a pool that exists and does not create one for a tag that has none.
  EXPECT_EQ(system.AppendPool({PoolTag::Coin, kCrate, 4}), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "No pool found for tag Coin"));
}

TEST_F(PoolingSystemTest, PrepareLevelPutsAwayQueuedObjectsWhileEnabled) {
  // Starts from an empty pool, so the first spawn already takes the growth path.
  PoolingSystem& system = CrateSystem(0);
  GameObject* inUse = system.SpawnObjectFromPool(PoolTag::Coin, {});  // grown: stays queued
  GameObject& holder = Create("holder");
  inUse->transform().SetParent(&holder.transform());

  game::GameManager::OnPrepareLevel.Raise();
  EXPECT_FALSE(inUse->activeSelf());
  EXPECT_EQ(inUse->transform().parent(), nullptr);

  // After the event all queued objects are inactive, so this takes one from the head without
  // growing. Returning it active leaves something in the queue that a second event would put away.
  GameObject* again = system.SpawnObjectFromPool(PoolTag::Coin, {});
  system.ReturnToPool(PoolTag::Coin, *again, true);
  // An inactive system does not react to the event, so the object keeps its state.
  system.gameObject().SetActive(false);
  game::GameManager::OnPrepareLevel.Raise();
  EXPECT_TRUE(again->activeSelf());
}

TEST_F(PoolingSystemTest, SecondInstanceRemovesItselfWithAWarning) {
  PoolingSystem& first = CoinSystem(1);
  MakeSystem({{PoolTag::Coin, "Coin", 3}}, {}, "Second");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Another instance of MoneySpawner already exists!"));
  // The removal takes effect during the frame, so the checks on the second system come after it.
  Frames(1);
  EXPECT_EQ(PoolingSystem::Instance, &first);
  // Only the component goes. Its object stays in the scene and can still be found by name.
  EXPECT_EQ(scene().Find("Second")->GetComponent<PoolingSystem>(), nullptr);
  EXPECT_EQ(QueuedCoins(first), 1u);
}

}  // namespace
