/*
 * Works out how many zombies of each kind a wave spawns and how many a level needs ready. ForWave
 * adds up the main sequence and the rounds of the side stream; ForLevel takes the largest wave
 * count per kind and limits it to a cap.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/waves/EnemyLevelWaves.h"
#include "game/waves/Wave.h"
#include "game/waves/ZombiePoolPlan.h"

namespace {

using game::Wave;
using game::WaveEntry;
using game::ZombiePoolPlan;
using Kind = game::RobotKinds::ZombieType;
using Counts = ZombiePoolPlan::Counts;

WaveEntry Entry(Kind kind, int amount, float wait) {
  WaveEntry entry;
  entry.zombieType = kind;
  entry.Amount = amount;
  entry.WaitTime = wait;
  return entry;
}

// A spawnTime left at 0 means the wave has no budget of its own, and the plan then assumes 119.
Wave MakeWave(std::vector<WaveEntry> main, std::vector<WaveEntry> side = {}, int spawnTime = 0) {
  Wave wave;
  wave.waveEntries = std::move(main);
  wave.simultaneousWave = std::move(side);
  wave.spawnTime = spawnTime;
  return wave;
}

struct WaveCase {
  std::string name;
  Wave wave;
  Counts expected;
};

// The side stream plays its entries round after round while its clock,
// advanced by each zombie's wait (at least 1), is below the budget.
TEST(ZombiePoolPlanTest, CountsEveryZombieAWaveSpawnsByKind) {
  // A round that has begun is finished. With a budget of 25 and 10 a round, rounds begin at 0, 10
  // and 20, which makes six zombies; with 20 the third does not begin. Without a budget, rounds
  // begin at 0 to 110, twelve in all. Empty entries never move the clock, so a stream of nothing
  // else must end by itself.
  const std::vector<WaveCase> cases = {
      {"main sequence only, an empty entry adds no kind",
       MakeWave({Entry(Kind::Basic, 3, 5), Entry(Kind::Fast, 2, 1), Entry(Kind::Basic, 1, 2), Entry(Kind::Tank, 0, 1)}),
       {{Kind::Basic, 4}, {Kind::Fast, 2}}},
      {"a budget of 25 spent 10 a round lasts three rounds",
       MakeWave({Entry(Kind::Basic, 1, 0)}, {Entry(Kind::Fast, 2, 5)}, 25),
       {{Kind::Basic, 1}, {Kind::Fast, 6}}},
      {"a budget met exactly ends the rounds", MakeWave({}, {Entry(Kind::Fast, 2, 5)}, 20), {{Kind::Fast, 4}}},
      {"waits below one second count as one", MakeWave({}, {Entry(Kind::Gamer, 3, 0)}, 4), {{Kind::Gamer, 6}}},
      {"no budget assumes the longest one drawn, 119",
       MakeWave({}, {Entry(Kind::Basic, 1, 10), Entry(Kind::HotDog, 0, 1)}), {{Kind::Basic, 12}}},
      {"a stream of empty entries spawns nothing", MakeWave({Entry(Kind::Tank, 1, 1)}, {Entry(Kind::Fast, 0, 1)}, 30),
       {{Kind::Tank, 1}}},
  };
  for (const WaveCase& test : cases) EXPECT_EQ(ZombiePoolPlan::ForWave(test.wave), test.expected) << test.name;
}

TEST(ZombiePoolPlanTest, ALevelNeedsEachKindsMostOverItsWaves) {
  game::EnemyLevelWaves level;
  level.Entries = {MakeWave({Entry(Kind::Basic, 5, 1), Entry(Kind::Fast, 1, 1)}),
                   MakeWave({Entry(Kind::Basic, 2, 1), Entry(Kind::Fast, 4, 1)}),
                   MakeWave({Entry(Kind::Tank, 1, 1)})};
  // The waves are not added together: Basic needs 5 from the first wave and Fast 4 from the
  // second, not 7 and 5.
  EXPECT_EQ(ZombiePoolPlan::ForLevel(level), (Counts{{Kind::Basic, 5}, {Kind::Fast, 4}, {Kind::Tank, 1}}));
  EXPECT_TRUE(ZombiePoolPlan::ForLevel(game::EnemyLevelWaves{}).empty());
}

TEST(ZombiePoolPlanTest, AnHourLongSideStreamMakesAtMostTheUpFrontCap) {
  game::EnemyLevelWaves level;
  level.Entries = {MakeWave({Entry(Kind::Basic, 2, 1)}, {Entry(Kind::Fast, 1, 1)}, 3600)};
  // The count for the wave stays at the full 3600, one zombie a second; the cap applies to the
  // level's plan.
  EXPECT_EQ(ZombiePoolPlan::ForWave(level.Entries[0]).at(Kind::Fast), 3600);
  EXPECT_EQ(ZombiePoolPlan::ForLevel(level),
            (Counts{{Kind::Basic, 2}, {Kind::Fast, ZombiePoolPlan::kMostMadeUpFront}}));
}

}  // namespace
