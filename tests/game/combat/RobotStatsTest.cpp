/*
 * Checks the arithmetic of robot stats and prices without any scene. Stats for a level are worked
 * out from the first entry alone and written into a record that belongs to the stats object, so a
 * returned reference changes with the next call and must be copied to be kept. Levels count
 * differently in the two tables: level 1 gives the base stats, whereas a price at level 1 has
 * already been multiplied once.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "game/combat/RobotStats.h"

namespace {

using game::RobotLevelStats;
using game::RobotStats;

// Builds stats with a single entry. The fields that do not scale get unusual values, so a result
// shows which of them were carried over and which were not.
RobotStats StatsWithBase(std::int32_t damage, float maxHealth) {
  RobotStats stats;
  stats.levelStats.push_back(RobotLevelStats{.bulletType = 7,
                                             .damage = damage,
                                             .attackRange = 3.5f,
                                             .maxHealth = maxHealth,
                                             .movingSpeed = 1.25f,
                                             .bulletIndex = 5});
  return stats;
}

struct LevelCase {
  std::int32_t baseDamage;
  float baseHealth;
  std::int32_t level;
  std::int32_t damage;
  float maxHealth;
};

class GetLevelStatsTest : public ::testing::TestWithParam<LevelCase> {};

// Each level multiplies by 1.1 and rounds up before the next one starts. From 10 this gives 11,
// then 12.1 becomes 13, 14.3 becomes 15, and level 7 reaches 21. Rounding only once at the end
// would give 18.
TEST_P(GetLevelStatsTest, ScalesDamageAndHealthByTenPercentPerLevelRoundedUp) {
  const LevelCase& c = GetParam();
  const RobotStats stats = StatsWithBase(c.baseDamage, c.baseHealth);

  const RobotLevelStats& result = stats.GetLevelStats(c.level);

  EXPECT_EQ(result.damage, c.damage);
  // Exact comparison works for these floats because scaled health is rounded up to a whole number
  // at every step.
  EXPECT_EQ(result.maxHealth, c.maxHealth);
  EXPECT_EQ(result.attackRange, 3.5f);
  EXPECT_EQ(result.movingSpeed, 1.25f);
  EXPECT_EQ(result.bulletIndex, 5);
}

// Levels below 2 all give the base numbers; 10 * 1.1 stays 11 because the
// product is rounded in single precision.
INSTANTIATE_TEST_SUITE_P(WorkedExamples, GetLevelStatsTest,
                         ::testing::Values(LevelCase{10, 100.0f, -3, 10, 100.0f}, LevelCase{10, 100.0f, 0, 10, 100.0f},
                                           LevelCase{10, 100.0f, 1, 10, 100.0f}, LevelCase{10, 100.0f, 2, 11, 110.0f},
                                           LevelCase{10, 100.0f, 3, 13, 121.0f}, LevelCase{10, 100.0f, 4, 15, 134.0f},
                                           LevelCase{10, 100.0f, 5, 17, 148.0f}, LevelCase{10, 100.0f, 6, 19, 163.0f},
                                           LevelCase{10, 100.0f, 7, 21, 180.0f}, LevelCase{25, 35.0f, 1, 25, 35.0f},
                                           LevelCase{25, 35.0f, 2, 28, 39.0f}, LevelCase{25, 35.0f, 3, 31, 43.0f},
                                           LevelCase{25, 35.0f, 4, 35, 48.0f}, LevelCase{25, 35.0f, 5, 39, 53.0f},
                                           LevelCase{25, 35.0f, 6, 43, 59.0f}, LevelCase{25, 35.0f, 7, 48, 65.0f}));

TEST(RobotStatsTest, GetLevelStatsRefillsOneSharedRecord) {
  const RobotStats stats = StatsWithBase(10, 100.0f);

  const RobotLevelStats& first = stats.GetLevelStats(2);
  const RobotLevelStats& second = stats.GetLevelStats(5);

  // Both references name the same record, so the first, which held the damage of 11 for level 2,
  // now reads 17 as well.
  EXPECT_EQ(&first, &second);
  EXPECT_EQ(first.damage, 17);
  EXPECT_EQ(first.maxHealth, 148.0f);
  // Even level 1, which needs no scaling, goes through the shared record: after this call the old
  // reference reads 10.
  EXPECT_EQ(stats.GetLevelStats(1).damage, 10);
  EXPECT_EQ(first.damage, 10);
}

TEST(RobotStatsTest, GetLevelStatsUsesOnlyEntryZeroAndLeavesBulletTypeOut) {
  RobotStats stats = StatsWithBase(10, 100.0f);
  // A decoy that would give itself away: using this second entry at any level would bring the
  // damage to 999 or more.
  stats.levelStats.push_back(RobotLevelStats{.bulletType = 1, .damage = 999, .maxHealth = 999.0f});

  const RobotLevelStats& result = stats.GetLevelStats(3);

  EXPECT_EQ(result.damage, 13);
  EXPECT_EQ(result.maxHealth, 121.0f);
  // The base entry has bullet type 7, yet the result shows 0, so callers cannot take the bullet
  // type from here.
  EXPECT_EQ(result.bulletType, 0);
  // Scaling works on the shared record and must leave the stored entry alone, or later calls would
  // start from numbers already raised.
  EXPECT_EQ(stats.levelStats[0].damage, 10);
}

TEST(RobotStatsTest, DamageStopsAtTheLargestInt32InsteadOfWrapping) {
  const RobotStats stats = StatsWithBase(25, 100.0f);

  // Growing 25 by a tenth 399 times gives more than 10^17, far past the 2147483647 that the field
  // can hold.
  EXPECT_EQ(stats.GetLevelStats(400).damage, std::numeric_limits<std::int32_t>::max());
}

struct UpgradePriceCase {
  float baseUpgradePrice;
  float priceMultiplier;
  std::int32_t level;
  float price;
};

class GetUpgradePriceTest : public ::testing::TestWithParam<UpgradePriceCase> {};

// Each level multiplies the price and rounds it up, until it exceeds 400; from then on the price
// is the base plus 400. With a base of 128 and a factor of 1.8, level 1 costs 231 (from 230.4).
// Level 2 would cost 416, so it costs 528 instead, and so does every later level in the table.
TEST_P(GetUpgradePriceTest, GrowsUntilPastFourHundredThenCostsBasePlusFourHundred) {
  const UpgradePriceCase& c = GetParam();
  RobotStats stats;
  stats.baseUpgradePrice = c.baseUpgradePrice;
  stats.priceMultiplier = c.priceMultiplier;

  EXPECT_EQ(stats.GetUpgradePrice(c.level), c.price);
}

// Two rows test the edge. 399.5 rounds up to exactly 400, which is not past the limit, so it stays
// 400. 520 is past it before any multiplication and already costs 920 at level 0.
INSTANTIATE_TEST_SUITE_P(
    PriceTable, GetUpgradePriceTest,
    ::testing::Values(UpgradePriceCase{128.0f, 1.8f, 0, 128.0f}, UpgradePriceCase{128.0f, 1.8f, 1, 231.0f},
                      UpgradePriceCase{128.0f, 1.8f, 2, 528.0f}, UpgradePriceCase{128.0f, 1.8f, 3, 528.0f},
                      UpgradePriceCase{128.0f, 1.8f, 40, 528.0f}, UpgradePriceCase{180.0f, 1.8f, 1, 324.0f},
                      UpgradePriceCase{180.0f, 1.8f, 2, 580.0f}, UpgradePriceCase{399.5f, 1.0f, 5, 400.0f},
                      UpgradePriceCase{520.0f, 1.8f, 0, 920.0f}));

TEST(RobotStatsTest, NewAssetStartsWithTheDefaultPricesAndReward) {
  const RobotStats stats;

  EXPECT_EQ(stats.type, RobotStats::RobotType::Zombie);
  EXPECT_EQ(stats.zombieType, RobotStats::ZombieType::Basic);
  // Follows from the defaults by the same rule as the price table: 128 * 1.8 = 230.4, rounded up.
  EXPECT_EQ(stats.GetUpgradePrice(1), 231.0f);
  EXPECT_EQ(stats.GetPrice(), 128);
  EXPECT_EQ(stats.CoinReward, 10);
}

TEST(RobotStatsTest, GetPriceRoundsTheBuyPriceUp) {
  RobotStats stats;
  // Whole prices stay as they are, 99.2 becomes 100, and a free robot stays free.
  for (const auto& [buyPrice, price] : {std::pair{0.0f, 0}, std::pair{99.2f, 100}, std::pair{400.0f, 400}}) {
    stats.baseBuyPrice = buyPrice;
    EXPECT_EQ(stats.GetPrice(), price) << "buy price " << buyPrice;
  }
}

}  // namespace
