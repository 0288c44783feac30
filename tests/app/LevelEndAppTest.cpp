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
