/*
 * Drives a pool that hands out scene objects by tag, in turn, and reuses the oldest instead of
 * making more. Each test builds its spawner with MakeSpawner from the "Bill" template that SetUp
 * registers, then calls SpawnFromPool or reads the queue and the log.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/presentation/MoneySpawner.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Scene.h"
#include "support/WorldFixture.h"

namespace {

using game::MoneySpawner;
using platform::GameObject;
using platform::LogLevel;
using platform::Quaternion;
using platform::Vector3;

class MoneySpawnerTest : public testing_support::WorldFixture {
 protected:
  void SetUp() override { scene().RegisterTemplate("Bill", [](GameObject&) {}); }

  MoneySpawner& MakeSpawner(std::vector<MoneySpawner::Pool> pools, const char* name = "Spawner") {
    // The scope stays open until the function returns, so the pools are in place before the
    // spawner fills its queues from them.
    const platform::Scene::BuildScope scope(scene());
    auto& spawner = Create(name).AddComponent<MoneySpawner>();
    spawner.pools = std::move(pools);
    return spawner;
  }
};

TEST_F(MoneySpawnerTest, HandsOutObjectsInRotationWithoutGrowing) {
  MoneySpawner& spawner = MakeSpawner({{"Bill", "Bill", 2}});
  // A reference to the live queue, so the size check at the end sees any growth.
  const auto& queue = spawner.poolDictionary.at("Bill");
  ASSERT_EQ(queue.size(), 2u);
  EXPECT_FALSE(queue.front()->activeSelf());

  GameObject* first = spawner.SpawnFromPool("Bill", {1.0f, 0.0f, 0.0f}, Quaternion::identity());
  GameObject* second = spawner.SpawnFromPool("Bill", {2.0f, 0.0f, 0.0f}, Quaternion::identity());
  ASSERT_NE(first, nullptr);
  EXPECT_NE(first, second);
  EXPECT_TRUE(first->activeSelf());

  const Quaternion turned = Quaternion::Euler({0.0f, 90.0f, 0.0f});
  // The third request on a pool of two comes back to the first object, still active, and moves and
  // turns it again.
  EXPECT_EQ(spawner.SpawnFromPool("Bill", {3.0f, 0.0f, 0.0f}, turned), first);
  EXPECT_EQ(first->transform().position(), Vector3(3.0f, 0.0f, 0.0f));
  EXPECT_NEAR(Quaternion::Angle(first->transform().rotation(), turned), 0.0f, 1e-3f);
  EXPECT_EQ(queue.size(), 2u);
}

TEST_F(MoneySpawnerTest, UnknownTagWarnsAndGivesNothing) {
  MoneySpawner& spawner = MakeSpawner({{"Bill", "Bill", 1}});
  EXPECT_EQ(spawner.SpawnFromPool("Gem", {}, Quaternion::identity()), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Pool with tag 'Gem' doesn't exist."));
}

TEST_F(MoneySpawnerTest, EmptyPoolWarnsAndGivesNothing) {
  // The tag is known here but has no objects, which gets a different warning from an unknown tag.
  MoneySpawner& spawner = MakeSpawner({{"Bill", "Bill", 0}});
  EXPECT_EQ(spawner.SpawnFromPool("Bill", {}, Quaternion::identity()), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Pool with tag 'Bill' is empty."));
}

TEST_F(MoneySpawnerTest, SecondInstanceRemovesItselfWithAWarning) {
  const MoneySpawner& first = MakeSpawner({{"Bill", "Bill", 1}});
  // Five bills are asked for so that filling the second pool would show: the count would be 8
  // instead of 3.
  MakeSpawner({{"Bill", "Bill", 5}}, "Second");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Another instance of MoneySpawner already exists!"));
  EXPECT_EQ(MoneySpawner::Instance, &first);
  EXPECT_EQ(scene().ObjectCount(), 3);  // two spawners and the first one's bill
}

}  // namespace
