#include "game/waves/WaveForecast.h"

#include <vector>

#include <gtest/gtest.h>

#include "game/combat/RobotStats.h"
#include "game/waves/StatsContainer.h"
#include "game/waves/Wave.h"

namespace {

using game::RobotStats;
using game::WaveForecast;
using RobotType = RobotStats::RobotType;
using ZombieType = RobotStats::ZombieType;

RobotStats Soldier(RobotType type, int damage, float attackSpeed) {
  RobotStats stats;
  stats.type = type;
  stats.attackSpeed = attackSpeed;
  stats.levelStats = {{.damage = damage}};
  return stats;
}

RobotStats Zombie(ZombieType type, float health, float speed, int damage, float attackSpeed) {
  RobotStats stats;
  stats.zombieType = type;
  stats.attackSpeed = attackSpeed;
  stats.levelStats = {{.damage = damage, .maxHealth = health, .movingSpeed = speed}};
  return stats;
}

game::WaveEntry Entry(ZombieType type, int amount, float wait, int level = 1) {
  game::WaveEntry entry;
  entry.zombieType = type;
  entry.Amount = amount;
  entry.WaitTime = wait;
  entry.level = level;
  return entry;
}

// Walkers of 100 health at one unit a second striking for 10 every second,
// and runners of 40; a field 10 units from the wall, so a zombie comes into
// reach 4 s after it spawns and reaches the wall 10 s after.
class WaveForecastTest : public ::testing::Test {
 protected:
  WaveForecastTest() { stats.zombieStatsList = {&walker, &runner}; }

  WaveForecast Forecast(const game::Wave& wave) const { return WaveForecast(wave, stats, 10.0f); }

  RobotStats walker = Zombie(ZombieType::Basic, 100.0f, 1.0f, 10, 1.0f);
  RobotStats runner = Zombie(ZombieType::Fast, 40.0f, 2.0f, 6, 0.5f);
  RobotStats pistol = Soldier(RobotType::Pistol, 25, 0.5f);
  RobotStats pumpgun = Soldier(RobotType::Pumpgun, 25, 0.5f);
  game::StatsContainer stats;
};

TEST_F(WaveForecastTest, ListsTheMainSequenceAndTheSideStreamUpToTheMainSequencesEnd) {
  game::Wave wave;
  wave.waveEntries = {Entry(ZombieType::Basic, 2, 5.0f), Entry(ZombieType::Fast, 1, 3.0f)};
  // Starts at 2 s with its entry's three zombies together; each spends the
  // wait of 0.5 raised to 1, so the budget of 2 is gone after that round
  // though the main sequence runs to 8 s.
  wave.simultaneousWaitTime = 2;
  wave.spawnTime = 2;
  wave.simultaneousWave = {Entry(ZombieType::Fast, 3, 0.5f)};
  const WaveForecast forecast = Forecast(wave);
  std::vector<float> times;
  for (const WaveForecast::Zombie& zombie : forecast.zombies()) times.push_back(zombie.spawnAt);
  EXPECT_EQ(times, (std::vector<float>{0.0f, 2.0f, 2.0f, 2.0f, 5.0f, 8.0f}))
      << "the first zombie comes at once, each later one after its entry's wait; a side entry's zombies come together";

  wave.simultaneousWaitTime = 9;
  EXPECT_EQ(Forecast(wave).zombies().size(), 3u) << "a side stream starting after the last main zombie is left out";
}

// A zombie is timed as one of a column of eight of its kind, the soldiers
// firing on from one to the next: its share of the column's kill time.
TEST_F(WaveForecastTest, EachBulletCostsAReloadAndAnAttackAndSpreadGunsHitThreeTimes) {
  game::Wave wave;
  wave.waveEntries = {Entry(ZombieType::Basic, 1, 0.0f)};
  const WaveForecast forecast = Forecast(wave);
  const struct {
    const char* what;
    std::vector<WaveForecast::Defender> defence;
    float killSeconds;
  } cases[] = {
      // Shots every 1.5 s, four a zombie.
      {"a pistol", {{&pistol, 1.0f}}, 6.0f},
      // Every 0.75 s.
      {"a faster base", {{&pistol, 0.25f}}, 3.0f},
      // 75 a shot: eight zombies take 11 shots, not the 16 of two apiece.
      {"a pump gun", {{&pumpgun, 1.0f}}, 11.0f * 1.5f / 8.0f},
      // 100 every 1.5 s between them.
      {"both", {{&pistol, 1.0f}, {&pumpgun, 1.0f}}, 1.5f},
  };
  for (const auto& c : cases) EXPECT_FLOAT_EQ(forecast.Against(c.defence).killSeconds, c.killSeconds) << c.what;
}

TEST_F(WaveForecastTest, ZombiesWaitingTheirTurnAtTheWallStrikeIt) {
  game::Wave wave;
  wave.waveEntries = {Entry(ZombieType::Basic, 3, 0.0f)};
  // All three come into reach at 4 s and reach the wall at 10 s; a kill
  // takes 6 s, so the second dies at 16 s and the third at 22 s.
  const WaveForecast::Outcome outcome = Forecast(wave).Against({{&pistol, 1.0f}});
  EXPECT_FLOAT_EQ(outcome.killSeconds, 18.0f);
  EXPECT_FLOAT_EQ(outcome.wallDamage, (6.0f + 12.0f) * 10.0f);

  const WaveForecast::Outcome fast = Forecast(wave).Against({{&pistol, 0.25f}});
  EXPECT_LT(fast.killSeconds, outcome.killSeconds) << "a base upgrade gains kill time";
  EXPECT_LT(fast.wallDamage, outcome.wallDamage) << "and spares the wall";
}

TEST_F(WaveForecastTest, ADefenceThatCannotHurtNeverKills) {
  game::Wave wave;
  wave.waveEntries = {Entry(ZombieType::Basic, 2, 1.0f)};
  const RobotStats harmless = Soldier(RobotType::Pistol, 0, 0.5f);
  for (const std::vector<WaveForecast::Defender>& defence :
       {std::vector<WaveForecast::Defender>{}, std::vector<WaveForecast::Defender>{{&harmless, 1.0f}}}) {
    const WaveForecast::Outcome outcome = Forecast(wave).Against(defence);
    EXPECT_FLOAT_EQ(outcome.killSeconds, 2.0f * WaveForecast::kNeverKilled);
    EXPECT_GT(outcome.wallDamage, 0.0f);
  }
}

}  // namespace
