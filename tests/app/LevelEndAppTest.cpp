#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/RunCommand.h"
#include "support/PlayedTutorial.h"
#include "support/TempFolder.h"

namespace {

using RunResult = testing_support::CommandResult;
using testing_support::RunLanehold;

// The first wave played by hand on the headless 1080 × 1920 screen: press
// play, then drag the first base's soldier in front of the barricade every
// 200 frames, aiming left, middle and right in turn. It clears the wave
// before frame 3100 (the seeded run is the same every time).
std::string ClearFirstWaveScript() {
  std::string script = "70 down 540 1410\n72 up 540 1410\n";
  const int targets[] = {540, 440, 640};
  int turn = 0;
  for (int frame = 150; frame < 3000; frame += 200, ++turn) {
    const int x = targets[turn % 3];
    script += std::to_string(frame) + " down 340 1550\n" + std::to_string(frame + 3) + " move " +
              std::to_string((340 + x) / 2) + " 1485\n" + std::to_string(frame + 6) + " move " + std::to_string(x) +
              " 1420\n" + std::to_string(frame + 9) + " up " + std::to_string(x) + " 1420\n";
  }
  return script;
}

class LevelEndAppTest : public ::testing::Test {
 protected:
  RunResult Play(const std::string& extraScript) {
    const std::filesystem::path script = folder / "script.txt";
    std::ofstream(script) << ClearFirstWaveScript() << extraScript;
    testing_support::MarkTutorialPlayed(folder / "data");
    return RunLanehold("--headless --frames 3400 --data-dir " + (folder / "data").string() + " --script " +
                       script.string());
  }

  // A later start on the same data folder that only loads and quits.
  RunResult Restart() { return RunLanehold("--headless --frames 120 --data-dir " + (folder / "data").string()); }

  // The first wave cleared, then the process killed with SIGKILL while the
  // level-end screen waits, well after the wave's end was saved.
  RunResult PlayAndKill() {
    const std::filesystem::path script = folder / "script.txt";
    const std::filesystem::path out = folder / "killed.txt";
    std::ofstream(script) << ClearFirstWaveScript();
    testing_support::MarkTutorialPlayed(folder / "data");
    const std::string command = std::string(LANEHOLD_EXE) + " --headless --frames 1000000 --data-dir " +
                                (folder / "data").string() + " --script " + script.string() + " > " + out.string() +
                                " 2>&1 & pid=$!; while kill -0 $pid 2>/dev/null && ! grep -q 'Level end:' " +
                                out.string() + "; do sleep 0.05; done; kill -9 $pid; wait $pid; echo exit $?; cat " +
                                out.string();
    return testing_support::RunCommand(command);
  }

  // The coins the level-end screen offered, from its log line.
  static int OfferedCoins(const std::string& output) {
    const std::string marker = "Level end: ";
    const std::size_t at = output.find(marker);
    return at == std::string::npos ? -1 : std::stoi(output.substr(at + marker.size()));
  }

  testing_support::TempFolder temp;
  const std::filesystem::path& folder = temp.Path();
};

TEST_F(LevelEndAppTest, AWonWavesCoinsWaitOnTheLevelEndScreenUntilCollected) {
  const RunResult waiting = Play("");
  ASSERT_EQ(waiting.exitCode, 0) << waiting.output;
  EXPECT_NE(waiting.output.find("Ran 3400 frames: page 2, menu page 1, level 2, money 0"), std::string::npos)
      << waiting.output;

  // The Collect button's middle, 1060 from the top.
  std::filesystem::remove_all(folder / "data");
  const RunResult collected = Play("3250 down 540 1060\n3252 up 540 1060\n");
  ASSERT_EQ(collected.exitCode, 0) << collected.output;
  EXPECT_NE(collected.output.find("Ran 3400 frames: page 0, menu page 1, level 2, money 40"), std::string::npos)
      << collected.output;
}

}  // namespace

namespace {

TEST_F(LevelEndAppTest, CoinsLeftOnTheLevelEndScreenAreBankedOnceAtTheNextStart) {
  for (const bool kill : {false, true}) {
    SCOPED_TRACE(kill ? "killed" : "quit");
    std::filesystem::remove_all(folder / "data");
    const RunResult left = kill ? PlayAndKill() : Play("");
    if (kill) {
      ASSERT_NE(left.output.find("exit 137"), std::string::npos) << left.output;
    } else {
      ASSERT_EQ(left.exitCode, 0) << left.output;
    }
    const int coins = OfferedCoins(left.output);
    ASSERT_GT(coins, 0) << left.output;
    const std::string banked = "money " + std::to_string(coins) + ",";
    for (int start = 0; start < 2; ++start) {
      const RunResult again = Restart();
      ASSERT_EQ(again.exitCode, 0) << again.output;
      EXPECT_NE(again.output.find("Ran 120 frames: page 0, menu page 1, level 2, " + banked), std::string::npos)
          << "the wallet, and the player's level raised by the win, are there: start " << start << ": "
          << again.output;
      EXPECT_EQ(again.output.find("Banked") != std::string::npos, start == 0) << again.output;
    }
  }
}

TEST_F(LevelEndAppTest, CoinsCollectedBeforeQuittingAreNotBankedAgain) {
  const RunResult collected = Play("3250 down 540 1060\n3252 up 540 1060\n");
  ASSERT_EQ(collected.exitCode, 0) << collected.output;
  const std::string banked = "money " + std::to_string(OfferedCoins(collected.output)) + ",";
  ASSERT_NE(collected.output.find(banked), std::string::npos) << collected.output;
  const RunResult again = Restart();
  EXPECT_NE(again.output.find(banked), std::string::npos) << again.output;
  EXPECT_EQ(again.output.find("Banked"), std::string::npos) << again.output;
}

}  // namespace
