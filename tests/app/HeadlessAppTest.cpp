#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "LaneholdVersion.h"
#include "game/flow/GameData.h"
#include "support/PlayedTutorial.h"
#include "support/RunCommand.h"
#include "support/TempFolder.h"

namespace {

using testing_support::CommandResult;

// Runs the real executable; arguments are fixed strings and the tests' own paths.
CommandResult RunLanehold(const std::string& arguments) {
  // Errors are merged into the output, so one search covers log lines and usage messages alike.
  return testing_support::RunCommand(std::string(LANEHOLD_EXE) + " " + arguments + " 2>&1");
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Members are initialised in the order they are declared, so temp must stay above dataDir, whose
// path is built from it.
class HeadlessAppTest : public ::testing::Test {
 protected:
  testing_support::TempFolder temp;
  // Not made yet: the game makes its own data folder.
  const std::filesystem::path dataDir = temp.Path() / "data";
};

TEST_F(HeadlessAppTest, RunsTheStartUpSceneAndKeepsTheSettings) {
  testing_support::MarkTutorialPlayed(dataDir);
  const CommandResult first = RunLanehold("--headless --frames 120 --data-dir " + dataDir.string());
  ASSERT_EQ(first.exitCode, 0) << first.output;
  // The closing line sums up the state after the last frame: still on the menu, at level 1, with
  // no money.
  EXPECT_NE(first.output.find("[info] Ran 120 frames: page 0, menu page 1, level 1, money 0"), std::string::npos)
      << first.output;
  EXPECT_TRUE(std::filesystem::exists(dataDir / "settings.db"));

  // The second run opens the folder the first one left, so it shows that existing settings load
  // without an error line. One frame is enough for that.
  const CommandResult second = RunLanehold("--headless --frames 1 --data-dir " + dataDir.string());
  EXPECT_EQ(second.exitCode, 0) << second.output;
  EXPECT_EQ(second.output.find("[error]"), std::string::npos) << second.output;
}

// A build copied elsewhere, or installed, runs from its own data and needs
// no source tree.
TEST_F(HeadlessAppTest, ACopiedGameRunsOnTheDataBesideIt) {
  const std::filesystem::path copied = temp.Path() / "copied";
  const std::filesystem::path installed = temp.Path() / "installed";
  std::filesystem::create_directories(copied);
  std::filesystem::create_directories(installed / "bin");
  std::filesystem::create_directories(installed / "share" / "lanehold");
  // Only the executable is copied here; the data follows separately, because the two layouts keep
  // it in different places relative to the executable.
  std::filesystem::copy_file(LANEHOLD_EXE, copied / "lanehold");
  std::filesystem::copy_file(LANEHOLD_EXE, installed / "bin" / "lanehold");
  std::filesystem::copy(game::GameData::DefaultFolder(), copied / "data", std::filesystem::copy_options::recursive);
  std::filesystem::copy(game::GameData::DefaultFolder(), installed / "share" / "lanehold" / "data",
                        std::filesystem::copy_options::recursive);

  // The first layout has data next to the executable; the second has the executable in bin and the
  // data in share/lanehold/data under the same root.
  const struct {
    std::filesystem::path executable;
    std::filesystem::path data;
  } cases[] = {
      {copied / "lanehold", copied / "data"},
      {installed / "bin" / "lanehold", installed / "share" / "lanehold" / "data"},
  };
  for (const auto& c : cases) {
    // The copy is started by its own path, since RunLanehold would start the built executable
    // instead.
    const CommandResult run = testing_support::RunCommand(c.executable.string() + " --headless --frames 5 --data-dir " +
                                                          dataDir.string() + " 2>&1");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // The newline after the path makes the match end there, so a longer path that merely begins
    // the same way does not pass.
    EXPECT_TRUE(Contains(run.output, "[info] Game data from " + c.data.string() + "\n")) << run.output;
    EXPECT_TRUE(Contains(run.output, "[info] Ran 5 frames: page 0,")) << run.output;
  }
}

TEST_F(HeadlessAppTest, AssetsChoosesTheDataFolder) {
  // A full copy under another name: the game's default data would run just as well, so only the
  // logged path proves that the option was followed.
  const std::filesystem::path assets = temp.Path() / "trial";
  std::filesystem::copy(game::GameData::DefaultFolder(), assets, std::filesystem::copy_options::recursive);
  const CommandResult run =
      RunLanehold("--headless --frames 5 --data-dir " + dataDir.string() + " --assets " + assets.string());
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_TRUE(Contains(run.output, "[info] Game data from " + assets.string() + "\n")) << run.output;
}

// A refusal is one line that says what is wrong and where to look.
TEST_F(HeadlessAppTest, RefusesBadOptionsInOneLine) {
  const struct {
    const char* arguments;
    const char* message;
  } cases[] = {
      {"--frames", "lanehold: --frames needs a value"},
      {"--frames -3", "lanehold: --frames takes a whole number"},
      {"--frames ten", "lanehold: --frames takes a whole number"},
      {"--frames=", "lanehold: --frames takes a whole number"},
      {"--seed x", "lanehold: --seed takes a whole number"},
      {"--bogus", "lanehold: unknown option --bogus"},
      {"--bogus 1", "lanehold: unknown option --bogus"},
      {"--bogus=1", "lanehold: unknown option --bogus"},
      {"--data-dir", "lanehold: --data-dir needs a value"},
      {"--assets", "lanehold: --assets needs a value"},
      {"--assets ''", "lanehold: --assets needs a folder"},
      {"--assets=", "lanehold: --assets needs a folder"},
      {"--headless=yes", "lanehold: --headless takes no value"},
  };
  for (const auto& c : cases) {
    const CommandResult result = RunLanehold(c.arguments);
    EXPECT_EQ(result.exitCode, 2) << c.arguments;
    EXPECT_EQ(result.output.rfind(c.message, 0), 0u) << c.arguments << ": " << result.output;
    EXPECT_TRUE(result.output.ends_with(" (try --help)\n")) << c.arguments << ": " << result.output;
    EXPECT_EQ(std::count(result.output.begin(), result.output.end(), '\n'), 1) << c.arguments << ": " << result.output;
  }
}

// Every value may follow an equals sign; the two spellings mix.
TEST_F(HeadlessAppTest, TakesValuesAfterAnEqualsSign) {
  testing_support::MarkTutorialPlayed(dataDir);
  const CommandResult run = RunLanehold("--frames=5 --headless --seed=7 --data-dir=" + dataDir.string());
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_TRUE(Contains(run.output, "[info] Ran 5 frames: page 0,")) << run.output;
}

// The log is for people, on standard error; standard output holds only the
// state line another program reads.
TEST_F(HeadlessAppTest, StandardOutputHoldsOnlyTheStateLine) {
  testing_support::MarkTutorialPlayed(dataDir);
  const CommandResult run = testing_support::RunCommand(
      std::string(LANEHOLD_EXE) + " --headless --frames 5 --data-dir " + dataDir.string() + " 2>/dev/null");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
  EXPECT_EQ(run.output.rfind("{\"restored\":", 0), 0u) << run.output;
}

TEST(HeadlessAppVersionTest, VersionIsTheProjects) {
  const CommandResult version = RunLanehold("--version");
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.output, std::string("lanehold ") + lanehold::kVersion + "\n");
}

// What a person reaches for before anything else: every mode and what a
// data folder must hold.
TEST(HeadlessAppHelpTest, HelpNamesTheSimulatorAndTheDataFolder) {
  const CommandResult help = RunLanehold("--help");
  EXPECT_EQ(help.exitCode, 0);
  for (const char* part : {"usage: lanehold", "lanehold sim", "lanehold sim --help", "--assets",
                           "units.json, pools.json, bases.json and levels/", "(default 1)"}) {
    EXPECT_TRUE(Contains(help.output, part)) << part << " in " << help.output;
  }
}

// Input the game cannot use stops it with the reason, and with its own code:
// 2 for the command line, 1 for the data.
TEST_F(HeadlessAppTest, UnusableFilesAreRefusedNamingTheReason) {
  // A complete copy with just one file taken away, so the refusal can only be about bases.json.
  const std::filesystem::path partial = temp.Path() / "partial";
  std::filesystem::copy(game::GameData::DefaultFolder(), partial, std::filesystem::copy_options::recursive);
  std::filesystem::remove(partial / "bases.json");
  const std::string frames = "--headless --frames 1 --data-dir " + dataDir.string();

  // The texts are std::string because they are joined from paths at run time; a const char* into
  // such a temporary would dangle.
  const struct {
    std::string arguments;
    int exitCode;
    std::string message;
  } cases[] = {
      {frames + " --script " + temp.Path().string(), 2,
       "lanehold: cannot read " + temp.Path().string() + ": it is a folder"},
      {frames + " --assets " + partial.string(), 1,
       "lanehold: " + partial.string() +
           ": the data folder has no bases.json (it needs units.json, pools.json, bases.json and levels/)"},
      {frames + " --assets " + (temp.Path() / "none").string(), 1,
       "lanehold: " + (temp.Path() / "none").string() + ": no such data folder"},
  };
  for (const auto& c : cases) {
    const CommandResult result = RunLanehold(c.arguments);
    EXPECT_EQ(result.exitCode, c.exitCode) << c.arguments;
    EXPECT_TRUE(Contains(result.output, c.message)) << c.arguments << ": " << result.output;
  }
}

}  // namespace

// A window size given headless is the screen's, so a pointer script made
// for the window (or the browser's canvas of that size) plays the same:
// Play sits at (270, 705) in a 540 x 960 window and elsewhere on the
// default phone-sized screen.
TEST_F(HeadlessAppTest, AWindowSizeGivenHeadlessIsTheScreensSize) {
  struct Case {
    const char* window;
    const char* outcome;
  };
  const Case cases[] = {
      {"", "Ran 200 frames: page 0, menu page 1"},                  // still on the menu
      {"--window 540x960", "Ran 200 frames: page 1, menu page 1"},  // in the wave
  };
  const std::filesystem::path script = temp.Path() / "press-play.txt";
  std::ofstream(script) << "70 down 270 705\n72 up 270 705\n";
  int run = 0;
  for (const Case& c : cases) {
    const std::filesystem::path data = temp.Path() / ("data" + std::to_string(++run));
    testing_support::MarkTutorialPlayed(data);
    const CommandResult result = RunLanehold("--headless --frames 200 " + std::string(c.window) + " --script " +
                                             script.string() + " --data-dir " + data.string());
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_TRUE(Contains(result.output, c.outcome)) << c.window << "\n" << result.output;
  }
}
