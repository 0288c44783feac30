// Bases bought and upgraded through the pointer in the real game: the upgrade
// tab, then the controls over the bases; the next run brings them back.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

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

platform::JsonRecord Base(const platform::JsonRecord& state, int id) {
  for (const platform::JsonRecord& base : state["bases"]) {
    if (base["id"] == id) return base;
  }
  return {};
}

TEST(BaseButtonsAppTest, BuyingTheSecondBaseAndUpgradingTheFirstChargesTheWalletAndSurvivesARestart) {
  const testing_support::TempFolder folder;
  const std::filesystem::path data = folder.Path() / "data";
  std::filesystem::create_directories(data);
  {
    // A wallet that covers the second base (150) and the first base's first
    // upgrade (100).
    const auto store = platform::SqliteSettingsStore::Open(data / platform::DataFolder::kSettingsFileName);
    ASSERT_NE(store, nullptr);
    store->SetInt(game::SaveKeys::normalCoinsKey, 250);
    store->SetInt(game::SaveKeys::tutorialPlayedKey, 1);
    store->SetInt(game::SaveKeys::consentKey, 1);
    store->Save();
  }
  const std::string dataDir = " --data-dir " + data.string();

  // Screen points from the top left of the 1080 x 1920 headless screen: the
  // upgrade tab, then the controls over the second base and the first.
  const std::filesystem::path script = folder.Path() / "buy-bases.txt";
  std::ofstream(script) << "80 down 216 1820\n82 up 216 1820\n"
                           "120 down 540 1674\n122 up 540 1674\n"
                           "140 down 340 1674\n142 up 340 1674\n";
  const auto bought = RunLanehold("--headless --frames 180 --script " + script.string() + dataDir);
  ASSERT_EQ(bought.exitCode, 0) << bought.output;
  const platform::JsonRecord state = StateLine(bought.output);
  ASSERT_TRUE(state.is_object()) << bought.output;
  EXPECT_EQ(state["restored"]["money"], 250.0);
  EXPECT_EQ(Base(state["restored"], 1)["unlocked"], false);
  const platform::JsonRecord& final = state["final"];
  EXPECT_EQ(final["money"], 0.0) << bought.output;
  EXPECT_EQ(Base(final, 0), platform::ParseJson(R"({"id":0,"level":2,"unlocked":true,"robot":"Pistol","owned":["Pistol"]})"));
  EXPECT_EQ(Base(final, 1), platform::ParseJson(R"({"id":1,"level":1,"unlocked":true,"robot":"Pistol","owned":["Pistol"]})"));
  EXPECT_EQ(Base(final, 2)["unlocked"], false);

  const auto restarted = RunLanehold("--headless --frames 120" + dataDir);
  const platform::JsonRecord after = StateLine(restarted.output);
  ASSERT_TRUE(after.is_object()) << restarted.output;
  EXPECT_EQ(after["restored"]["money"], 0.0);
  EXPECT_EQ(Base(after["restored"], 0)["level"], 2);
  EXPECT_EQ(Base(after["restored"], 1)["unlocked"], true);
  EXPECT_EQ(Base(after["restored"], 2)["unlocked"], false);
}

}  // namespace
