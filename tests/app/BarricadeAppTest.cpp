// The barricade bought through the pointer in the real game: the upgrade tab,
// then its menu's button; the next run brings the level and the wall back.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/store/Json.h"
#include "support/PlayedTutorial.h"
#include "support/RunCommand.h"
#include "support/StateLine.h"
#include "support/TempFolder.h"

namespace {

using testing_support::RunLanehold;

using testing_support::StateLine;

TEST(BarricadeAppTest, AnUpgradeBoughtOnTheUpgradeTabRaisesTheWallAndSurvivesARestart) {
  const testing_support::TempFolder folder;
  const std::string dataDir = " --data-dir " + (folder.Path() / "data").string();
  // Two waves won leave 90 coins; the first level costs 20 + 30.
  ASSERT_EQ(RunLanehold("sim --player bot --waves 2" + dataDir).exitCode, 0);
  testing_support::MarkPrivacyAnswered(folder.Path() / "data");

  // Screen points from the top left of the 1080 x 1920 headless screen: the
  // upgrade tab, then the barricade's buy button on its page.
  const std::filesystem::path script = folder.Path() / "buy-barricade.txt";
  std::ofstream(script) << "80 down 216 1820\n82 up 216 1820\n120 down 790 470\n122 up 790 470\n";
  const auto bought = RunLanehold("--headless --frames 160 --script " + script.string() + dataDir);
  ASSERT_EQ(bought.exitCode, 0) << bought.output;
  const platform::JsonRecord state = StateLine(bought.output);
  ASSERT_TRUE(state.is_object()) << bought.output;
  EXPECT_EQ(state["restored"]["barricade"], platform::ParseJson(R"({"level":0,"health":400.0})"));
  EXPECT_EQ(state["final"]["barricade"], platform::ParseJson(R"({"level":1,"health":460.0})")) << bought.output;
  EXPECT_EQ(state["final"]["money"], 40.0);

  const auto restarted = RunLanehold("--headless --frames 120" + dataDir);
  const platform::JsonRecord after = StateLine(restarted.output);
  ASSERT_TRUE(after.is_object()) << restarted.output;
  EXPECT_EQ(after["restored"]["barricade"], platform::ParseJson(R"({"level":1,"health":460.0})"));
  EXPECT_EQ(after["restored"]["money"], 40.0);
}

}  // namespace
