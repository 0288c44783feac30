// A player's whole shopping round through the pointer in the real game, once
// headless and once in the window: coins earned in a wave, the second base
// bought, the first upgraded, the barricade raised, a Sniper bought for the
// first base in its robot menu, the menu closed and the tabs walked. The
// next run brings every purchase back.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "game/economy/SaveKeys.h"
#include "platform/store/DataFolder.h"
#include "platform/store/Json.h"
#include "platform/store/SqliteSettingsStore.h"
#include "support/RunCommand.h"
#include "support/StateLine.h"
#include "support/TempFolder.h"

namespace {

using testing_support::RunLanehold;

using testing_support::StateLine;

// Presses in points of the 1080 × 1920 canvas from the top left, scaled to
// the screen that runs them.
struct Press {
  int frame;
  int x;
  int y;
  const char* what;
};
constexpr Press kRound[] = {{80, 216, 1820, "the Upgrade tab"},
                            {120, 540, 1674, "the second base's buy control"},
                            {160, 340, 1674, "the first base's upgrade control"},
                            {200, 790, 470, "the barricade's upgrade"},
                            {240, 340, 1560, "the first base's soldier: its robot menu"},
                            {300, 540, 1616, "the Sniper card's buy button"},
                            {340, 940, 120, "the robot menu's close control"},
                            {380, 540, 1820, "the Battle tab"},
                            {420, 864, 1820, "the Map tab"}};
constexpr int kRoundFrames = 470;

std::string Script(float scale) {
  std::ostringstream script;
  for (const Press& press : kRound) {
    const int x = static_cast<int>(static_cast<float>(press.x) * scale);
    const int y = static_cast<int>(static_cast<float>(press.y) * scale);
    script << press.frame << " down " << x << ' ' << y << "\n" << press.frame + 2 << " up " << x << ' ' << y << "\n";
  }
  return script.str();
}

enum class Screen { Headless, Window };

class ShoppingAppTest : public testing::TestWithParam<Screen> {
 protected:
  void SetUp() override {
    if (GetParam() == Screen::Window && std::system("command -v xvfb-run >/dev/null 2>&1") != 0) {
      GTEST_SKIP() << "xvfb-run is not installed";
    }
    std::filesystem::create_directories(data);
    // A player who saved up for a Sniper.
    const auto store = platform::SqliteSettingsStore::Open(data / platform::DataFolder::kSettingsFileName);
    ASSERT_NE(store, nullptr);
    store->SetInt(game::SaveKeys::normalCoinsKey, kSavedUp);
    store->SetInt(game::SaveKeys::tutorialPlayedKey, 1);
    store->SetInt(game::SaveKeys::consentKey, 1);
    store->Save();
  }

  testing_support::CommandResult PlayRound(const std::filesystem::path& script) {
    const std::string arguments = " --frames " + std::to_string(kRoundFrames) + " --script " + script.string() +
                                  " --data-dir " + data.string();
    if (GetParam() == Screen::Headless) return RunLanehold("--headless" + arguments);
    // The GL driver keeps allocations to the exit that the leak checker
    // cannot tell from the game's; the headless run checks the game's own.
    return testing_support::RunCommand("xvfb-run -a -n " + std::to_string(200 + getpid() % 700) +
                                       " -s '-screen 0 540x960x24' env LIBGL_ALWAYS_SOFTWARE=1"
                                       " SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 " +
                                       std::string(LANEHOLD_EXE) + " --window 540x960" + arguments + " 2>&1");
  }

  static constexpr int kSavedUp = 3800;
  const testing_support::TempFolder folder;
  const std::filesystem::path data = folder.Path() / "data";
};

TEST_P(ShoppingAppTest, EveryPurchaseOfARoundIsChargedShownAndRestored) {
  // Earned: one wave played by the bot.
  ASSERT_EQ(RunLanehold("sim --player bot --waves 1 --data-dir " + data.string()).exitCode, 0);
  const platform::JsonRecord earned = StateLine(RunLanehold("--headless --frames 60 --data-dir " + data.string()).output);
  const float wallet = earned["restored"]["money"].get<float>();
  ASSERT_GT(wallet, static_cast<float>(kSavedUp)) << "the wave paid";

  const std::filesystem::path script = folder.Path() / "round.txt";
  std::ofstream(script) << Script(GetParam() == Screen::Headless ? 1.0f : 0.5f);
  const auto round = PlayRound(script);
  ASSERT_EQ(round.exitCode, 0) << round.output;
  EXPECT_NE(round.output.find("RobotBought:Sniper"), std::string::npos) << round.output;

  // Second base 150, the first's upgrade 100, the barricade 50, Sniper 1300.
  const platform::JsonRecord expected = platform::ParseJson(R"({
      "bases": [{"id":0,"level":2,"unlocked":true,"robot":"Sniper","owned":["Pistol","Sniper"]},
                {"id":1,"level":1,"unlocked":true,"robot":"Pistol","owned":["Pistol"]}],
      "barricade": {"level":1,"health":460.0}})").value();
  const platform::JsonRecord after = StateLine(RunLanehold("--headless --frames 60 --data-dir " + data.string()).output);
  ASSERT_TRUE(after.is_object()) << round.output;
  const platform::JsonRecord& restored = after["restored"];
  EXPECT_FLOAT_EQ(restored["money"].get<float>(), wallet - 150.0f - 100.0f - 50.0f - 1300.0f);
  for (int i = 0; i < 2; ++i) EXPECT_EQ(restored["bases"][i], expected["bases"][i]) << "base " << i;
  EXPECT_EQ(restored["barricade"], expected["barricade"]);
  if (GetParam() == Screen::Headless) {
    EXPECT_EQ(StateLine(round.output)["final"]["bases"][0], expected["bases"][0]) << "shown before the restart";
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, ShoppingAppTest, testing::Values(Screen::Headless, Screen::Window),
                         [](const testing::TestParamInfo<Screen>& info) {
                           return info.param == Screen::Headless ? "Headless" : "Window";
                         });

}  // namespace
