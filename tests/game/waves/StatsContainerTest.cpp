/*
 * Checks how a zombie kind is drawn at random from those whose health lies below a limit, and how
 * the lists behind that draw are taken from the unit catalogue. The container holds pointers to
 * stats owned elsewhere, so the fixture or the catalogue has to outlive it. Draws are repeated and
 * gathered into a set, which is then compared with the kinds allowed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <vector>

#include "game/combat/RobotStats.h"
#include "game/combat/UnitCatalog.h"
#include "game/waves/StatsContainer.h"
#include "platform/core/Random.h"

namespace {

using game::RobotStats;
using game::StatsContainer;
using ZombieType = game::RobotKinds::ZombieType;

RobotStats Zombie(ZombieType type, float health) {
  RobotStats stats;
  stats.zombieType = type;
  stats.levelStats = {game::RobotLevelStats{0, 10, 1.0f, health, 1.0f, 0}};
  return stats;
}

class StatsContainerTest : public ::testing::Test {
 protected:
  StatsContainerTest() {
    platform::Random::InitState(99);
    container.zombieStatsList = {&gamer, &tank, &wood};
  }

  std::set<ZombieType> Picks(float value) {
    std::set<ZombieType> seen;
    // With three candidates, the chance that 200 draws miss a given one is (2/3)^200, practically
    // nil, so the set can be compared for equality.
    for (int i = 0; i < 200; ++i) seen.insert(container.GetRandomZombieWithHealthBelow(value));
    return seen;
  }

  const RobotStats gamer = Zombie(ZombieType::Gamer, 90.0f);
  const RobotStats tank = Zombie(ZombieType::Tank, 800.0f);
  const RobotStats wood = Zombie(ZombieType::WoodShield, 220.0f);
  StatsContainer container;
};

// The limit itself is excluded: 220 leaves out the shield bearer with 220 health, and 220.5 lets
// it in.
TEST_F(StatsContainerTest, PicksAmongTheKindsStrictlyBelowTheValue) {
  struct Case {
    float value;
    std::set<ZombieType> kinds;
  };
  const std::vector<Case> cases = {
      {91.0f, {ZombieType::Gamer}},
      {220.0f, {ZombieType::Gamer}},
      {220.5f, {ZombieType::Gamer, ZombieType::WoodShield}},
      {10000.0f, {ZombieType::Gamer, ZombieType::Tank, ZombieType::WoodShield}},
      // None is weak enough: the cheap pair, even though neither is listed.
      {90.0f, {ZombieType::Basic, ZombieType::Fast}},
      {-1.0f, {ZombieType::Basic, ZombieType::Fast}},
  };
  for (const Case& c : cases) EXPECT_EQ(Picks(c.value), c.kinds) << c.value;
}

TEST_F(StatsContainerTest, JudgesByLevelOneHealth) {
  RobotStats grown = Zombie(ZombieType::Tank, 100.0f);
  // Level two has only 5 health. If the query read any record but level one, the limit of 100
  // would wrongly admit this kind.
  grown.levelStats.push_back(game::RobotLevelStats{0, 10, 1.0f, 5.0f, 1.0f, 0});
  container.zombieStatsList = {&grown};
  grown.GetLevelStats(5);  // the asset's result record must not leak into the query

  EXPECT_EQ(Picks(101.0f), std::set<ZombieType>{ZombieType::Tank});
  EXPECT_EQ(Picks(100.0f), (std::set<ZombieType>{ZombieType::Basic, ZombieType::Fast}));
}

TEST(StatsContainerCatalogTest, ListsTheCatalogueKindsInEnumerationOrder) {
  std::string error;
  const auto catalog = game::UnitCatalog::Load(std::filesystem::path(LANEHOLD_DATA_DIR) / "units.json",
                                               [](std::string_view) { return true; }, &error);
  ASSERT_TRUE(catalog.has_value()) << error;

  const StatsContainer container = StatsContainer::FromCatalog(*catalog);

  ASSERT_EQ(container.robotStatsList.size(), 6u);
  ASSERT_EQ(container.zombieStatsList.size(), 9u);
  // Addresses are compared, so the container must refer to the catalogue's own records and not to
  // copies.
  EXPECT_EQ(container.robotStatsList.front(), &catalog->robots().front());
  for (std::size_t i = 0; i < 9; ++i) EXPECT_EQ(container.zombieStatsList[i], &catalog->zombies()[i]);
}

}  // namespace
