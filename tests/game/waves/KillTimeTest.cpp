/*
 * Checks how long soldiers need to kill a zombie: WaveGenerator counts bullets for one soldier,
 * ZombieKillTimer simulates a group, and both write their times to a CSV table. The helpers build
 * stats with a single level, which is why the direct calls pass level 1. The report fixture owns
 * the stats and gives their addresses to a StatsContainer, so a test can still edit a soldier
 * before it writes the report. Expected times are worked out by hand from health, damage and the
 * time per shot.
 */
#include <locale>
#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "game/economy/BaseStats.h"
#include "game/combat/RobotStats.h"
#include "game/waves/KillTimeCsv.h"
#include "game/waves/StatsContainer.h"
#include "game/waves/WaveGenerator.h"
#include "game/waves/ZombieKillTimer.h"
#include "support/TempFolder.h"
#include "support/WorldFixture.h"

namespace {

using game::RobotStats;
using RobotType = RobotStats::RobotType;
using ZombieType = RobotStats::ZombieType;

// The default attackSpeed of 0 leaves reload as the whole time between shots, which keeps the
// simulated shot times easy to follow by hand.
RobotStats Soldier(const char* name, RobotType type, float reload, int damage, float attackSpeed = 0.0f) {
  RobotStats stats;
  stats.robotName = name;
  stats.type = type;
  stats.reloadSpeed = reload;
  stats.attackSpeed = attackSpeed;
  stats.levelStats = {{.damage = damage}};
  return stats;
}

RobotStats Zombie(ZombieType type, float health) {
  RobotStats stats;
  stats.zombieType = type;
  stats.levelStats = {{.maxHealth = health}};
  return stats;
}

// How a German locale writes numbers, without needing one installed.
struct CommaDecimals : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  // Groups of three digits, so 1234.5 would come out as "1.234,5" under this facet.
  std::string do_grouping() const override { return "\3"; }
};

game::RobotLevelStats Health(float health) { return {.maxHealth = health}; }

// A file that cannot be opened reads as an empty string, so a missing report shows up as a failed
// comparison and not as an exception.
std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The newline that ends the last row adds no empty line, because getline finds nothing after it
// and stops.
std::vector<std::string> Lines(const std::filesystem::path& file) {
  std::istringstream in(Read(file));
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class KillTimeTest : public testing_support::WorldFixture {
 protected:
  game::BaseStats bases;  // a reduction factor of 0: reload times as authored
};

TEST_F(KillTimeTest, SingleSoldierCountsBulletsAndSpreadShotsTakeAThird) {
  struct Case {
    RobotType type;
    int damage;
    // Empty when the soldier can never kill the zombie.
    std::optional<float> seconds;
    int bullets;
  };
  // The first three rows need the same four bullets. A pistol takes 4 * 1.5 = 6 s; the two spread
  // weapons take a third of that, 2 s, with no rounding up to whole shots (two shots would be 3
  // s).
  const std::vector<Case> cases = {
      {RobotType::Pistol, 30, 6.0f, 4},      // ceil(100 / 30) bullets of 1 + 0.5 s each
      {RobotType::Pumpgun, 30, 2.0f, 4},     // three bullets a shot
      {RobotType::BurstRifle, 30, 2.0f, 4},  //
      {RobotType::Sniper, 100, 1.5f, 1},     // exactly the health: one bullet
      {RobotType::Pistol, 0, std::nullopt, 0},
      {RobotType::Pistol, -5, std::nullopt, 0},
  };
  // One generator serves all cases, so the rows without damage also prove that bulletsToKill goes
  // back to 0 and does not keep the sniper's 1.
  game::WaveGenerator generator;
  generator.stats = &bases;
  for (const Case& c : cases) {
    const RobotStats soldier = Soldier("S", c.type, 1.0f, c.damage, 0.5f);
    EXPECT_EQ(generator.GetTimeToKillZombie(Health(100.0f), soldier, 1), c.seconds) << c.damage;
    EXPECT_EQ(generator.bulletsToKill, c.bullets) << c.damage;
    // The field and the return value express "never" differently: the field holds infinity where
    // the returned optional is empty.
    if (!c.seconds) {
      EXPECT_TRUE(std::isinf(generator.timeToKillZombie));
    }
  }
}

// At 3 s both soldiers are due, the first for its third shot and the second for its second. The
// logged damage of 10 and the remaining -5 show that the earlier one in the list fires first; the
// other would have left -15.
TEST_F(KillTimeTest, SimulationFiresWhicheverShotIsDueFirst) {
  const RobotStats fast = Soldier("A", RobotType::Pistol, 1.0f, 10);
  const RobotStats slow = Soldier("B", RobotType::Sniper, 1.5f, 20);
  const RobotStats harmless = Soldier("C", RobotType::Pistol, 0.5f, 0);
  using List = game::ZombieKillTimer::SoldierList;
  // Shots at 1 (35 left), 1.5 (15), 2 (5) and 3 by the first: dead at 3.
  EXPECT_EQ(game::ZombieKillTimer::GetTimeToKillZombie(Health(45.0f), List{&fast, &slow}, 1), 3.0f);
  // One line, for the killing shot; none for the shots before it.
  EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "Time: 3, Damage: 10, Remaining Health: -5"));
  EXPECT_FALSE(log.Contains(platform::LogLevel::Info, "Time: 1.5, Damage: 20, Remaining Health: 15"));
  // A soldier without damage changes nothing; only such soldiers never kill.
  EXPECT_EQ(game::ZombieKillTimer::GetTimeToKillZombie(Health(45.0f), List{&harmless, &fast, &slow}, 1), 3.0f);
  // Soldiers who do no damage give no time, while an empty list gives 0, and so does a zombie that
  // has no health to begin with.
  EXPECT_EQ(game::ZombieKillTimer::GetTimeToKillZombie(Health(45.0f), List{&harmless}, 1), std::nullopt);
  EXPECT_EQ(game::ZombieKillTimer::GetTimeToKillZombie(Health(45.0f), List{}, 1), 0.0f);
  EXPECT_EQ(game::ZombieKillTimer::GetTimeToKillZombie(Health(0.0f), List{&fast}, 1), 0.0f);
}

// A level-200 zombie's health is past where a float still changes when a
// shot's damage is taken off; counted shot by shot it never died.
TEST_F(KillTimeTest, SimulationOfAZombieOfAnyHealthEnds) {
  const RobotStats fast = Soldier("A", RobotType::Pistol, 0.3f, 25);
  const RobotStats slow = Soldier("B", RobotType::Sniper, 1.7f, 40);
  using List = game::ZombieKillTimer::SoldierList;
  // 25 / 0.3 + 40 / 1.7 damage a second.
  const double perSecond = 25.0 / 0.3f + 40.0 / 1.7f;
  // 1.65e9: 66 million shots; 1.8e14: the widest data at level 200.
  for (const float health : {1.65e9f, 1.8e14f}) {
    const std::optional<float> time = game::ZombieKillTimer::GetTimeToKillZombie(Health(health), List{&fast, &slow}, 1);
    ASSERT_TRUE(time.has_value());
    // The tolerance is relative, one part in ten thousand: 1.65e9 health at about 106.86 damage a
    // second takes about 15.44 million seconds, give or take 1544.
    EXPECT_NEAR(*time, health / perSecond, health / perSecond * 1e-4) << health;
  }
  // One line per call. Logging each shot would leave millions of entries here.
  EXPECT_EQ(log.Entries().size(), 2u);
}

// Selections come out in list order, first by their first soldier and then by the next, and {a, b}
// and {b, a} both count because order matters. Three soldiers give 3 * 2 = 6 pairs and also 3 * 2
// * 1 = 6 triples. Asking for more soldiers than there are, or for none, gives no selection at
// all.
TEST_F(KillTimeTest, OrderedSelectionsHoldEveryOrderOfDistinctEntries) {
  const RobotStats a = Soldier("A", RobotType::Pistol, 1.0f, 1);
  const RobotStats b = Soldier("B", RobotType::Pistol, 1.0f, 1);
  const RobotStats c = Soldier("C", RobotType::Pistol, 1.0f, 1);
  const game::ZombieKillTimer::SoldierList list{&a, &b, &c};
  using Lists = std::vector<game::ZombieKillTimer::SoldierList>;
  EXPECT_EQ(game::ZombieKillTimer::GetAllCombinations(list, 1), (Lists{{&a}, {&b}, {&c}}));
  EXPECT_EQ(game::ZombieKillTimer::GetAllCombinations(list, 2),
            (Lists{{&a, &b}, {&a, &c}, {&b, &a}, {&b, &c}, {&c, &a}, {&c, &b}}));
  EXPECT_EQ(game::ZombieKillTimer::GetAllCombinations(list, 3).size(), 6u);
  EXPECT_TRUE(game::ZombieKillTimer::GetAllCombinations(list, 4).empty());
  EXPECT_TRUE(game::ZombieKillTimer::GetAllCombinations(list, 0).empty());
}

// Two soldier kinds and two zombies, one soldier harmless.
class KillTimeReportTest : public KillTimeTest {
 protected:
  // The container keeps pointers to the members below. They are already constructed when this body
  // runs, although they are declared after it.
  KillTimeReportTest() {
    container.robotStatsList = {&pistol, &dud};
    container.zombieStatsList = {&basic, &fast};
  }
  RobotStats pistol = Soldier("Pistol", RobotType::Pistol, 1.0f, 30, 0.5f);
  // The quotes in the name force CSV escaping, and the damage of 0 makes its rows read "never".
  RobotStats dud = Soldier("Dud \"X\"", RobotType::Sniper, 1.0f, 0, 0.5f);
  RobotStats basic = Zombie(ZombieType::Basic, 100.0f);
  RobotStats fast = Zombie(ZombieType::Fast, 30.0f);
  game::StatsContainer container;
  testing_support::TempFolder folder;
};

TEST_F(KillTimeReportTest, SingleReportWritesARowPerPairAndAppendsWithoutASecondHeader) {
  game::WaveGenerator generator;
  generator.stats = &bases;
  generator.statsContainer = &container;
  generator.path = folder.Path() / "single.csv";
  ASSERT_TRUE(generator.UnitTestStats());
  // Basic takes ceil(100 / 30) = 4 bullets of 1.5 s, so 6; Fast takes one, so 1.5. A row of blanks
  // closes each zombie's block.
  const std::vector<std::string> once = {
      "Level,Zombie,Soldier,TimeToKill", "1,Basic,Pistol,6", "1,Basic,\"Dud \"\"X\"\"\",never", ", , ,",
      "1,Fast,Pistol,1.5",               "1,Fast,\"Dud \"\"X\"\"\",never", ", , ,"};
  EXPECT_EQ(Lines(generator.path), once);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "Writing to file"));
  ASSERT_TRUE(generator.UnitTestStats());
  const std::vector<std::string> twice = Lines(generator.path);
  // Seven lines, then six more without the header: 13. This has to be an ASSERT, because the
  // iterator arithmetic below needs at least seven lines.
  ASSERT_EQ(twice.size(), 2 * once.size() - 1);
  EXPECT_EQ(std::vector<std::string>(twice.begin() + 7, twice.end()),
            std::vector<std::string>(once.begin() + 1, once.end()));
}

TEST_F(KillTimeReportTest, GroupReportQuotesTheJoinedNamesAndUsesADecimalPoint) {
  // A fractional time is needed to show a decimal comma. Pistol fires at 0.25, 0.5, 0.75 and 1, so
  // Basic dies at 1 and Fast at 0.25; the attackSpeed of 0.5 plays no part in the group times.
  pistol.reloadSpeed = 0.25f;
  // Without quotes in the name, the comma that joins the two names is the sole reason for quoting
  // the field.
  dud.robotName = "Dud";
  // A global locale that writes decimal commas must not change the table.
  const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
  game::ZombieKillTimer timer;
  timer.statsContainer = &container;
  timer.path = folder.Path() / "groups.csv";
  const bool written = timer.UnitTestStats();
  // Restored before the ASSERT, which leaves the test on failure and would pass the comma locale
  // on to later tests.
  std::locale::global(previous);
  ASSERT_TRUE(written);
  // Pairs only: two kinds make no group of three.
  const std::vector<std::string> expected = {"Level,Zombie,Soldier,TimeToKill",
                                             "1,Basic,\"Pistol,Dud\",1",
                                             "1,Basic,\"Dud,Pistol\",1",
                                             ", , ,",
                                             "1,Fast,\"Pistol,Dud\",0.25",
                                             "1,Fast,\"Dud,Pistol\",0.25",
                                             ", , ,"};
  EXPECT_EQ(Lines(timer.path), expected);
}

TEST_F(KillTimeReportTest, AReportThatCannotBeWrittenSaysSo) {
  game::WaveGenerator generator;
  generator.stats = &bases;
  generator.statsContainer = &container;
  // The folder "missing" does not exist, and the report does not create it.
  generator.path = folder.Path() / "missing" / "single.csv";
  EXPECT_FALSE(generator.UnitTestStats());
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Cannot open " + generator.path.string() + " for writing"));
  // This timer has neither a container nor a path, and reports failure through its return value.
  game::ZombieKillTimer timer;
  EXPECT_FALSE(timer.UnitTestStats());
}

// Plain text stays unquoted; a comma or a quote wraps the field, and inner quotes are doubled.
// Numbers drop needless digits: 6 has no decimals, and 0.1f is not spelled out as 0.100000001.
TEST(KillTimeCsvTest, FieldsAndNumbers) {
  EXPECT_EQ(game::KillTimeCsv::Field("Pistol"), "Pistol");
  EXPECT_EQ(game::KillTimeCsv::Field("a,b"), "\"a,b\"");
  EXPECT_EQ(game::KillTimeCsv::Field("say \"hi\""), "\"say \"\"hi\"\"\"");
  EXPECT_EQ(game::KillTimeCsv::Number(6.0f), "6");
  EXPECT_EQ(game::KillTimeCsv::Number(0.1f), "0.1");
}

}  // namespace
