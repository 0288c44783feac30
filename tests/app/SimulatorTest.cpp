#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/economy/SaveKeys.h"
#include "platform/store/DataFolder.h"
#include "platform/store/Json.h"
#include "platform/store/SqliteSettingsStore.h"
#include "support/RunCommand.h"
#include "support/TempFolder.h"

namespace {

struct SimRun {
  // Starts at a value that no test expects, so a run that was never filled in cannot pass for a
  // finished or refused one.
  int exitCode = -1;
  std::vector<std::string> lines;  // standard output only
};

// Runs the real executable; arguments are fixed strings from the tests.
SimRun Simulate(const std::string& arguments) {
  SimRun run;
  // The command is one shell string, so its arguments split at spaces. Standard error is dropped
  // here to keep diagnostics out of the lines that get parsed as JSON.
  const testing_support::CommandResult result =
      testing_support::RunCommand(std::string(LANEHOLD_EXE) + " sim " + arguments + " 2>/dev/null");
  run.exitCode = result.exitCode;
  const std::string& output = result.output;
  std::size_t start = 0;
  // Only text closed by a newline becomes a line: "a\nb\nc" gives "a" and "b" and leaves out the
  // unfinished "c". Empty output gives no lines, so the tests check the count before they index.
  for (std::size_t end; (end = output.find('\n', start)) != std::string::npos; start = end + 1) {
    run.lines.push_back(output.substr(start, end - start));
  }
  return run;
}

// A line that does not parse fails the test with the parser's error and the line itself, then
// yields an empty record. EXPECT is used because ASSERT returns without a value, which a function
// with a result does not allow.
platform::JsonRecord Parse(const std::string& line) {
  std::string error;
  const auto record = platform::ParseJson(line, &error);
  EXPECT_TRUE(record) << error << ": " << line;
  return record ? *record : platform::JsonRecord{};
}

// A copy of the game's data with two tiny levels: one zombie a wave.
class SimulatorTest : public ::testing::Test {
 protected:
  // The folder is filled before each test, so a test may delete or add files without touching
  // another one.
  void SetUp() override {
    std::filesystem::create_directories(assets / "levels");
    for (const char* file : {"units.json", "pools.json", "bases.json"}) {
      const std::filesystem::path source = std::filesystem::path(LANEHOLD_DATA_DIR) / file;
      // A source file that is absent is passed over, which leaves it to the simulator to say what
      // the folder lacks.
      if (std::filesystem::exists(source)) std::filesystem::copy_file(source, assets / file);
    }
    // The single entry has an Amount of 1, which is why the tests expect each wave to report one
    // zombie spawned.
    const std::string wave =
        R"({"simultaneousWaitTime":0,"spawnTime":0,"earnings":0,"totalEarnings":0,"healthPercentageIncrease":0,)"
        R"("totalHealth":75,"waveEntries":[{"WaitTime":1,"zombieType":"Basic","Amount":1,"level":1}],"simultaneousWave":[]})";
    // Entries holds the same wave twice, so a map level is over after two wins. The layout has one
    // base spot, and the spending test reads that base as the first of the list.
    const std::string level =
        R"({"layout":{"ground":{"minX":-5,"maxX":5,"minZ":-4,"maxZ":14},"leftBorder":[-1.5,0,10],"rightBorder":[1.5,0,12],)"
        R"("wall":{"position":[0,0,0],"size":[6,1.5,0.8]},"baseSize":[1.2,0.8,1.2],"bases":[[0,0,-2.5]]},)"
        R"("meanHealthIncrease":0,"Entries":[)" + wave + "," + wave + "]}";
    // Both levels are alike; the second gives a run that wins the first a map level with index 1
    // to move on to. Each stream is a temporary that closes at the end of its statement, so the
    // files are complete before the simulator reads them.
    for (const char* name : {"level_1.json", "level_2.json"}) std::ofstream(assets / "levels" / name) << level;
  }
  testing_support::TempFolder temp;
  // Refers into temp, so temp has to stay declared above it: members are built in the order of
  // declaration.
  const std::filesystem::path& assets = temp.Path();
};

TEST_F(SimulatorTest, PlaysTheWavesAndPrintsASummaryForEachAndATotal) {
  const SimRun run = Simulate("--assets " + assets.string() + " --waves 2 --seed 7");
  ASSERT_EQ(run.exitCode, 0);
  // Two waves and the total line.
  ASSERT_EQ(run.lines.size(), 3u);
  for (int i = 0; i < 2; ++i) {
    const platform::JsonRecord wave = Parse(run.lines[static_cast<std::size_t>(i)]);
    // Stays 0 for the second wave too, since a lost wave does not move the player on to another
    // map level.
    EXPECT_EQ(wave["level"], 0);
    EXPECT_EQ(wave["outcome"], "lost") << "nobody defends the wall yet";
    EXPECT_EQ(wave["spawned"], 1);
    EXPECT_EQ(wave["killed"], 0);
    EXPECT_EQ(wave["wallHealth"], 0.0f);
    // Only a lower bound, so the exact length can shift with the tuning of units and wall without
    // failing here.
    EXPECT_GT(wave["duration"].get<float>(), 5.0f);
    EXPECT_GT(wave["frames"].get<int>(), 0);
  }
  // Parse returns a temporary, and its "total" member is copied out into a record of its own that
  // outlives it.
  const platform::JsonRecord total = Parse(run.lines[2])["total"];
  EXPECT_EQ(total["waves"], 2);
  EXPECT_EQ(total["lost"], 2);
}

// Each tiny map level has two waves, so the first level ends after two won
// waves however many more were allowed.
TEST_F(SimulatorTest, TheGreedyPlayerPlaysUntilTheGivenMapLevelAndTheTotalSaysWhereItStopped) {
  const SimRun run = Simulate("--assets " + assets.string() + " --player greedy --waves 6 --until-level 1");
  ASSERT_EQ(run.exitCode, 0);
  ASSERT_EQ(run.lines.size(), 3u);
  for (int i = 0; i < 2; ++i) EXPECT_EQ(Parse(run.lines[static_cast<std::size_t>(i)])["outcome"], "won");
  const platform::JsonRecord total = Parse(run.lines[2])["total"];
  EXPECT_EQ(total["waves"], 2);
  EXPECT_EQ(total["state"]["mapLevel"], 1);
  // The count starts over with the new map level: after two wins the state is level 1, wave 0, not
  // wave 2.
  EXPECT_EQ(total["state"]["wave"], 0);
  // These are checked for presence alone, as their values follow from the tuning of the copied
  // data.
  for (const char* member : {"money", "bases", "barricade"}) EXPECT_TRUE(total["state"].contains(member)) << member;
  for (const char* member : {"purchases", "moneySpent", "barricadeLevel"}) EXPECT_TRUE(total.contains(member)) << member;
}

// A player with savings on the one-base field: after the base's upgrades the
// best gain per coin is a robot kind, bought in the base's robot menu; the
// total accounts for every coin.
TEST_F(SimulatorTest, TheGreedyPlayerBuysRobotKindsAndTheTotalCountsTheSpending) {
  constexpr float kSavings = 20000.0f;
  const std::filesystem::path data = temp.Path() / "player";
  std::filesystem::create_directories(data);
  {
    const auto store = platform::SqliteSettingsStore::Open(data / platform::DataFolder::kSettingsFileName);
    ASSERT_NE(store, nullptr);
    store->SetInt(game::SaveKeys::normalCoinsKey, static_cast<int>(kSavings));
    store->SetInt(game::SaveKeys::tutorialPlayedKey, 1);
    store->Save();
  }
  const SimRun run =
      Simulate("--assets " + assets.string() + " --data-dir " + data.string() + " --player greedy --waves 1");
  ASSERT_EQ(run.exitCode, 0);
  ASSERT_EQ(run.lines.size(), 2u);
  const platform::JsonRecord wave = Parse(run.lines[0]);
  const platform::JsonRecord total = Parse(run.lines[1])["total"];
  EXPECT_EQ(total["purchases"], wave["bought"]);
  EXPECT_EQ(total["moneySpent"], wave["spent"]);
  EXPECT_GT(total["purchases"].get<int>(), 1);
  EXPECT_NEAR(total["moneySpent"].get<float>(),
              kSavings + total["coins"].get<float>() - total["state"]["money"].get<float>(), 0.5f);
  const platform::JsonRecord& owned = total["state"]["bases"][0]["owned"];
  EXPECT_GT(owned.size(), 1u) << "a kind besides the pistol: " << owned;
  EXPECT_GE(total["robotKinds"].get<std::size_t>(), owned.size() - 1) << "the total counts the kinds bought";
  EXPECT_GT(total["state"]["bases"][0]["level"].get<int>(), 1) << "the base was upgraded too";
}

// The wave line is compared as raw text, so a difference in a single digit or in the order of
// members fails the test.
TEST_F(SimulatorTest, TheSameSeedPlaysTheSameWaves) {
  const std::string arguments = "--assets " + assets.string() + " --waves 1 --seed 3";
  const SimRun first = Simulate(arguments);
  const SimRun second = Simulate(arguments);
  ASSERT_EQ(first.lines.size(), 2u);
  EXPECT_EQ(first.lines[0], second.lines[0]);
}

// Standard error, where the simulator explains itself.
std::string SimulatorErrors(const std::string& arguments) {
  // The order of the redirections matters. Standard error is first joined to the captured output,
  // and only then is standard output sent away; the other way round both would be lost.
  return testing_support::RunCommand(std::string(LANEHOLD_EXE) + " sim " + arguments + " 2>&1 >/dev/null").output;
}

TEST(SimulatorOptionsTest, RefusesBadOptions) {
  for (const char* arguments : {"--waves 0", "--level -1", "--player robot", "--seed x", "--bogus 1", "--waves",
                                "--until-level 0", "--until-level x", "--level 2 --until-level 2"}) {
    EXPECT_EQ(Simulate(arguments).exitCode, 2) << arguments;
  }
  EXPECT_EQ(Simulate("--level 99").exitCode, 2);
  // Past the authored waves, as past the map levels.
  EXPECT_EQ(Simulate("--wave 99999").exitCode, 2);
  EXPECT_EQ(SimulatorErrors("--wave 16"), "lanehold sim: --wave 16 is past the last wave of map level 0 (15)\n");
}

TEST(SimulatorOptionsTest, BadDataStopsWithAnError) {
  EXPECT_EQ(Simulate("--assets /nonexistent/folder").exitCode, 1);
}

TEST(SimulatorOptionsTest, EachRefusalSaysWhatIsWrong) {
  const struct {
    const char* arguments;
    const char* message;
  } cases[] = {
      {"--bogus", "lanehold sim: unknown option --bogus"},
      {"--bogus 1", "lanehold sim: unknown option --bogus"},
      {"extra", "lanehold sim: unknown option extra"},
      {"--waves", "lanehold sim: --waves needs a value"},
      {"--assets", "lanehold sim: --assets needs a value"},
      {"--waves 0", "lanehold sim: --waves takes a number of waves, 1 or more"},
      {"--waves=0", "lanehold sim: --waves takes a number of waves, 1 or more"},
      {"--player robot", "lanehold sim: --player takes none, bot or greedy"},
      {"--consent maybe", "lanehold sim: --consent takes granted or refused"},
      {"--until-level 0", "lanehold sim: --until-level takes a map level index, 1 or more"},
      {"--level 3 --until-level 2", "lanehold sim: --until-level takes a map level above --level"},
      {"--help=1", "lanehold sim: --help takes no value"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SimulatorErrors(c.arguments), std::string(c.message) + " (try lanehold sim --help)\n") << c.arguments;
  }
}

TEST_F(SimulatorTest, AnAssetsFolderLackingBasesIsNamed) {
  std::filesystem::remove(assets / "bases.json");
  // The whole output is compared here, so a data error prints its one line and no usage text,
  // unlike a refused option.
  EXPECT_EQ(SimulatorErrors("--assets " + assets.string()),
            "lanehold sim: " + assets.string() +
                ": the data folder has no bases.json (it needs units.json, pools.json, bases.json and levels/)\n");
}

TEST(SimulatorOptionsTest, HelpGivesEveryDefaultAndWhatTheDataNeeds) {
  const testing_support::CommandResult help =
      testing_support::RunCommand(std::string(LANEHOLD_EXE) + " sim --help");
  EXPECT_EQ(help.exitCode, 0);
  // The space after --wave keeps it from matching the line of --waves.
  for (const char* option :
       {"--level", "--wave ", "--waves", "--until-level", "--seed", "--data-dir", "--assets", "--consent",
        "--player"}) {
    // The newline and two spaces tie the match to the start of an option's line, so a mention
    // inside another option's text does not count.
    const std::size_t line = help.output.find("\n  " + std::string(option));
    ASSERT_NE(line, std::string::npos) << option << " in " << help.output;
    // The option's text runs to the next option line; its default is in it.
    const std::size_t next = help.output.find("\n  --", line + 1);
    // For the last option next is npos, and substr then cuts the oversized length down to the end
    // of the text.
    EXPECT_NE(help.output.substr(line, next - line).find("(default"), std::string::npos) << option;
  }
  // The line break and the indent are part of the expected text, so wrapping the help differently
  // means changing this check too.
  EXPECT_NE(help.output.find("units.json, pools.json, bases.json\n                     and levels/"),
            std::string::npos)
      << help.output;
}

}  // namespace

namespace {

// On the shipped data, whatever the seed: the starting base and its pistol
// hold the first three waves of the first level when someone drags the
// soldier out, and nothing holds the wall when nobody does.
TEST(SimulatorRealDataTest, TheBotWinsTheFirstThreeWavesAndNobodyLosesTheFirst) {
  for (const char* seed : {"1", "2", "3"}) {
    SCOPED_TRACE(std::string("seed ") + seed);
    const SimRun bot = Simulate(std::string("--player bot --level 0 --waves 3 --seed ") + seed);
    ASSERT_EQ(bot.exitCode, 0);
    ASSERT_EQ(bot.lines.size(), 4u);
    for (int i = 0; i < 3; ++i) {
      const platform::JsonRecord wave = Parse(bot.lines[static_cast<std::size_t>(i)]);
      EXPECT_EQ(wave["outcome"], "won") << bot.lines[static_cast<std::size_t>(i)];
      // Each win moves on by one wave, so the wave index equals the position of the line.
      EXPECT_EQ(wave["wave"], i);
      EXPECT_EQ(wave["killed"], wave["spawned"]);
      EXPECT_GT(wave["shots"].get<int>(), 0);
      EXPECT_GE(wave["shots"].get<int>(), wave["hits"].get<int>());
      EXPECT_GT(wave["coins"].get<int>(), 0);
    }

    // The same seed without a player shows that the wins above come from the bot's dragging and
    // not from an easy wave.
    const SimRun nobody = Simulate(std::string("--player none --level 0 --waves 1 --seed ") + seed);
    ASSERT_EQ(nobody.exitCode, 0);
    ASSERT_EQ(nobody.lines.size(), 2u);
    const platform::JsonRecord wave = Parse(nobody.lines[0]);
    EXPECT_EQ(wave["outcome"], "lost");
    EXPECT_EQ(wave["shots"], 0);
  }
}

}  // namespace

namespace {

// On the shipped data the greedy player, spending between waves, clears all
// fifteen waves of the first map level (retrying those it loses) and the
// second map level starts afresh: the first base alone bought, every base and
// the barricade at their first level; the wallet comes along, at least the
// start money of data/worldmap.json.
// Waves 10 to 12 of the first map level bring Gamer drones, which dodge a
// share of their hits. With savings spent on a strong defence every wave ends
// with every zombie dead: a drone that dodged the shot meant to kill it is
// shot at again rather than left circling the wall as already dead.
TEST(SimulatorRealDataTest, WavesWithGamersEndWithEveryZombieDeadWhenTheDefenceIsStrong) {
  for (const char* seed : {"1", "2", "3", "4"}) {
    SCOPED_TRACE(seed);
    const testing_support::TempFolder temp;
    {
      const auto store = platform::SqliteSettingsStore::Open(temp.Path() / platform::DataFolder::kSettingsFileName);
      ASSERT_NE(store, nullptr);
      store->SetInt(game::SaveKeys::normalCoinsKey, 20000);
      store->Save();
    }
    const SimRun run = Simulate("--player greedy --level 0 --wave 9 --waves 3 --seed " + std::string(seed) +
                                " --data-dir " + temp.Path().string());
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.lines.size(), 4u);
    for (std::size_t i = 0; i < 3; ++i) {
      const platform::JsonRecord wave = Parse(run.lines[i]);
      EXPECT_EQ(wave["outcome"], "won") << wave;
      EXPECT_EQ(wave["killed"], wave["spawned"]) << wave;
    }
  }
}

TEST(SimulatorLongTest, TheGreedyPlayerClearsTheFirstMapLevelAndTheSecondStartsAfresh) {
  const SimRun run = Simulate("--player greedy --level 0 --waves 80 --until-level 1 --seed 1");
  ASSERT_EQ(run.exitCode, 0);
  ASSERT_FALSE(run.lines.empty());
  int bought = 0;
  for (std::size_t i = 0; i + 1 < run.lines.size(); ++i) bought += Parse(run.lines[i])["bought"].get<int>();
  EXPECT_GT(bought, 0) << "it spent between waves";

  const platform::JsonRecord total = Parse(run.lines.back())["total"];
  EXPECT_EQ(total["won"], 15);
  EXPECT_EQ(total["purchases"], bought) << "the total counts every wave's purchases";
  EXPECT_GT(total["moneySpent"].get<float>(), 0.0f);
  const platform::JsonRecord& state = total["state"];
  EXPECT_EQ(state["mapLevel"], 1);
  EXPECT_EQ(state["wave"], 0);
  EXPECT_GE(state["money"].get<float>(), 100.0f) << "the wallet, at least the start money";
  ASSERT_TRUE(state["bases"].is_array());
  for (const platform::JsonRecord& base : state["bases"]) {
    EXPECT_EQ(base["level"], 1) << base;
    EXPECT_EQ(base["unlocked"], base["id"] == 0) << base;
  }
  EXPECT_EQ(state["barricade"], platform::ParseJson(R"({"level":0,"health":400.0})"));
}

}  // namespace
