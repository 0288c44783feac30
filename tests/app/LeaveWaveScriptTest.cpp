// Pointer scripts on the headless game: leaving a wave with the close button,
// and leaving a base's robot menu on the upgrade page.

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <sys/wait.h>

#include "support/PlayedTutorial.h"
#include "support/TempFolder.h"

namespace {

// Headless screen pixels (1080 × 1920) from the top-left, each a tap: down
// on one frame, up two frames later.
constexpr const char* kPlay = "540 1410";
constexpr const char* kCloseTopRight = "940 120";  // the play header's X, and the robot menu's
constexpr const char* kUpgradeTab = "216 1820";
constexpr const char* kBattleTab = "540 1820";
constexpr const char* kFirstBaseSoldier = "344 1570";
// The give-up question's two answers, below its text in the screen's middle.
constexpr const char* kResume = "340 1090";
constexpr const char* kGiveUp = "740 1090";

// The loading cover takes every press until the stored progress is back
// (half a second); the frames below count from this one.
constexpr int kAfterLoad = 40;

class LeaveWaveScriptTest : public ::testing::Test {
 protected:
  void Tap(int frame, const char* where) {
    const int down = kAfterLoad + frame;
    script += std::to_string(down) + " down " + where + "\n" + std::to_string(down + 2) + " up " + where + "\n";
  }

  // The closing summary line of a headless run of `frames` with the script,
  // from a fresh game each time.
  std::string RunScript(int frames) {
    frames += kAfterLoad;
    ++runs;
    const std::filesystem::path file = folder / "script.txt";
    std::ofstream(file) << script;
    testing_support::MarkTutorialPlayed(folder / ("data" + std::to_string(runs)));
    const std::string command = std::string(LANEHOLD_EXE) + " --headless --frames " + std::to_string(frames) +
                                " --data-dir " + (folder / ("data" + std::to_string(runs))).string() + " --script " +
                                file.string() + " 2>&1";
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return output;
    std::array<char, 4096> buffer{};
    while (const std::size_t read = std::fread(buffer.data(), 1, buffer.size(), pipe)) output.append(buffer.data(), read);
    const int status = pclose(pipe);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
    const std::size_t summary = output.rfind("Ran ");
    return summary == std::string::npos ? output : output.substr(summary);
  }

  testing_support::TempFolder temp;
  const std::filesystem::path& folder = temp.Path();
  std::string script;
  int runs = 0;
};

// Ten seconds into the first wave two zombies walk the field; the attempt
// after leaving starts empty (its own first zombie comes a second after play).
TEST_F(LeaveWaveScriptTest, PlayingAgainAfterLeavingStartsWithNoZombieOfTheOldWave) {
  Tap(20, kPlay);
  const std::string midWave = RunScript(600);
  EXPECT_NE(midWave.find("page 1, menu page 1, level 1, money 0, zombies 2"), std::string::npos) << midWave;

  Tap(600, kCloseTopRight);
  Tap(610, kGiveUp);
  const std::string left = RunScript(640);
  EXPECT_NE(left.find("page 0, menu page 1, level 1, money 0, zombies 0"), std::string::npos) << left;

  Tap(700, kPlay);
  const std::string again = RunScript(740);
  EXPECT_NE(again.find("page 1, menu page 1, level 1, money 0, zombies 0"), std::string::npos) << again;
}

// The X asks first, and the wave stands still while it does: two zombies
// for a minute, where the wave would go on spawning. Resume goes on.
TEST_F(LeaveWaveScriptTest, TheXAsksFirstAndTheWaveWaitsForTheAnswer) {
  Tap(20, kPlay);
  Tap(600, kCloseTopRight);
  const std::string asked = RunScript(4200);
  EXPECT_NE(asked.find("page 1, menu page 1, level 1, money 0, zombies 2"), std::string::npos) << asked;

  Tap(4200, kResume);
  const std::string resumed = RunScript(4800);
  EXPECT_NE(resumed.find("page 1, menu page 1,"), std::string::npos) << resumed;
  EXPECT_EQ(resumed.find("zombies 2"), std::string::npos) << "the wave went on: " << resumed;
}

// A soldier tapped on the upgrade page opens its base's robot menu, which
// holds the tabs until its own close control shuts it.
TEST_F(LeaveWaveScriptTest, TheRobotMenuClosesAndTheTabsAnswerAgain) {
  Tap(20, kPlay);  // the first wave puts a pistol soldier on the first base
  Tap(100, kCloseTopRight);
  Tap(110, kGiveUp);
  Tap(200, kUpgradeTab);
  Tap(300, kFirstBaseSoldier);
  Tap(400, kBattleTab);
  const std::string held = RunScript(450);
  EXPECT_NE(held.find("page 0, menu page 2,"), std::string::npos) << held;

  Tap(450, kCloseTopRight);
  Tap(500, kBattleTab);
  const std::string closed = RunScript(550);
  EXPECT_NE(closed.find("page 0, menu page 1,"), std::string::npos) << closed;
}

}  // namespace
