// A first start from an empty data folder, headless, with the analytics
// address on a loopback server of the test's: the privacy question left
// unanswered, declined, kept across a restart and changed in the settings.

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "game/economy/SaveKeys.h"
#include "platform/store/SqliteSettingsStore.h"
#include "support/LoopbackServer.h"
#include "support/RunCommand.h"
#include "support/StateLine.h"
#include "support/TempFolder.h"

namespace {

// Headless screen pixels (1080 × 1920) from the top-left.
constexpr const char* kDecline = "340 1420";
constexpr const char* kAccept = "740 1420";
constexpr const char* kGuideStart = "540 1130";
constexpr const char* kSettingsCorner = "90 250";
constexpr const char* kPrivacyChange = "850 1360";

class ConsentAppTest : public ::testing::Test {
 protected:
  ConsentAppTest() {
    server.Record("/events");
    server.Start();
  }

  // A tap: down on `frame`, up two frames later.
  static std::string Tap(int frame, const char* where) {
    return std::to_string(frame) + " down " + where + "\n" + std::to_string(frame + 2) + " up " + where + "\n";
  }
  testing_support::CommandResult Run(int frames, const std::string& script = "") {
    std::string arguments = "--headless --frames " + std::to_string(frames) + " --data-dir " + data.string() +
                            " --service analyticsUrl=" + server.Url("/events");
    if (!script.empty()) {
      const std::filesystem::path file = temp.Path() / ("script" + std::to_string(++scripts) + ".txt");
      std::ofstream(file) << script;
      arguments += " --script " + file.string();
    }
    return testing_support::RunLanehold(arguments);
  }
  int StoredInt(const char* key) {
    const auto store = platform::SqliteSettingsStore::Open(data / "settings.db");
    const int value = store ? store->GetInt(key, -1) : -2;
    if (store) store->Close();
    return value;
  }
  void StoreInt(const char* key, int value) {
    const auto store = platform::SqliteSettingsStore::Open(data / "settings.db");
    ASSERT_TRUE(store);
    store->SetInt(key, value);
    store->Close();
  }
  std::string Received() { return server.Recorded(); }

  testing_support::TempFolder temp;
  const std::filesystem::path data = temp.Path() / "data";
  testing_support::LoopbackServer server;
  int scripts = 0;
};

TEST_F(ConsentAppTest, UnansweredNothingPlaysDeclinedNothingIsSentAndTheSettingsRowChangesIt) {
  // 600 frames unanswered: the page is up and the game has not started under
  // it: the first wave, no money yet, the main menu, not even the stored
  // progress read.
  const testing_support::CommandResult unanswered = Run(600);
  ASSERT_EQ(unanswered.exitCode, 0) << unanswered.output;
  EXPECT_NE(unanswered.output.find("Privacy: asking on the terms page"), std::string::npos) << unanswered.output;
  EXPECT_NE(unanswered.output.find("Ran 600 frames: page 0, menu page 1, level 1, money 0, zombies 0"),
            std::string::npos)
      << unanswered.output;
  EXPECT_NE(unanswered.output.find("Save skipped: the stored progress is not loaded yet"), std::string::npos);
  const auto waiting = platform::ParseJson(testing_support::LastLine(unanswered.output));
  ASSERT_TRUE(waiting) << unanswered.output;
  EXPECT_TRUE((*waiting)["restored"].is_null()) << "the load waits for the answer";
  EXPECT_EQ((*waiting)["final"]["wave"], 0);
  EXPECT_EQ(StoredInt(game::SaveKeys::consentKey), -1);

  // Declined on a fresh start, then a minute of the guided wave.
  const testing_support::CommandResult declined =
      Run(120 + 60 * 60, Tap(60, kDecline) + Tap(150, kGuideStart));
  ASSERT_EQ(declined.exitCode, 0) << declined.output;
  EXPECT_NE(declined.output.find("page 1,"), std::string::npos) << "the guide's wave is being played";
  EXPECT_EQ(StoredInt(game::SaveKeys::consentKey), 0);
  EXPECT_EQ(Received(), "");
  EXPECT_FALSE(std::filesystem::exists(data / "analytics.jsonl"));
  EXPECT_TRUE(std::filesystem::exists(data / "analytics-opt-out.json"));

  // The refusal holds at the next start: no page, nothing sent.
  const testing_support::CommandResult restarted = Run(600);
  ASSERT_EQ(restarted.exitCode, 0) << restarted.output;
  EXPECT_EQ(restarted.output.find("Privacy: asking"), std::string::npos) << restarted.output;
  EXPECT_EQ(StoredInt(game::SaveKeys::consentKey), 0);
  EXPECT_EQ(Received(), "");

  // Past the guide, the settings panel's privacy row asks again: Accept.
  StoreInt(game::SaveKeys::tutorialPlayedKey, 1);
  const testing_support::CommandResult changed =
      Run(300, Tap(60, kSettingsCorner) + Tap(180, kPrivacyChange) + Tap(230, kAccept));
  ASSERT_EQ(changed.exitCode, 0) << changed.output;
  EXPECT_EQ(StoredInt(game::SaveKeys::consentKey), 1);
  EXPECT_FALSE(std::filesystem::exists(data / "analytics-opt-out.json"));

  // And from then on a default launch reports, with no error logged.
  const testing_support::CommandResult agreed = Run(240);
  ASSERT_EQ(agreed.exitCode, 0) << agreed.output;
  EXPECT_NE(Received().find("\"id\":\"PlaytimeMoreThan(s):"), std::string::npos) << Received();
  EXPECT_EQ(agreed.output.find("[error]"), std::string::npos) << agreed.output;
  EXPECT_NE(agreed.output.find("Remote config not fetched: no address is set."), std::string::npos);
}

}  // namespace
