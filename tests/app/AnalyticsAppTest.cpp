/*
 * Runs the game as a command against a temporary data folder and a loopback server, then judges it
 * by the files left behind and the requests recorded. The fixture's constructor prepares both
 * before each test body, and a test that wants another privacy answer must store it before calling
 * Run.
 */
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "game/economy/SaveKeys.h"
#include "platform/store/SqliteSettingsStore.h"
#include "support/LoopbackServer.h"
#include "support/PlayedTutorial.h"
#include "support/RunCommand.h"
#include "support/TempFolder.h"

namespace {

// The game, headless, with its analytics address on a loopback server of the
// test's: what arrives there depends on the stored privacy answer.
class AnalyticsAppTest : public ::testing::Test {
 protected:
  AnalyticsAppTest() {
    server.Record("/events");
    server.Start();
    testing_support::MarkTutorialPlayed(temp.Path());
  }

  // Stores 1 for agreed or 0 for refused, and closes the store before the game opens the same
  // folder.
  void Answer(bool agreed) {
    const auto store = platform::SqliteSettingsStore::Open(temp.Path() / "settings.db");
    ASSERT_TRUE(store);
    store->SetInt(game::SaveKeys::consentKey, agreed ? 1 : 0);
    store->Close();
  }
  testing_support::CommandResult Run() {
    return testing_support::RunLanehold("--headless --frames 240 --data-dir " + temp.Path().string() +
                                        " --service analyticsUrl=" + server.Url("/events"));
  }
  std::string Received() { return server.Recorded(); }

  testing_support::TempFolder temp;
  testing_support::LoopbackServer server;
};

// Answer is not called here, so the test relies on the state the constructor left in the folder.
TEST_F(AnalyticsAppTest, AnAgreedPlayersEventsAreWrittenAndPosted) {
  const testing_support::CommandResult run = Run();
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_TRUE(std::filesystem::exists(temp.Path() / "analytics.jsonl"));
  EXPECT_NE(Received().find("\"id\":\"PlaytimeMoreThan(s):40\""), std::string::npos) << Received();
  EXPECT_TRUE(std::filesystem::exists(temp.Path() / "analytics.sent"));
}

TEST_F(AnalyticsAppTest, ARefusingPlayerSendsNothingAndKeepsOnlyTheOptOutRecord) {
  Answer(false);
  const testing_support::CommandResult run = Run();
  // Checked first, since a game that failed early would also leave the server's record empty.
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(Received(), "");
  EXPECT_FALSE(std::filesystem::exists(temp.Path() / "analytics.jsonl"));
  EXPECT_TRUE(std::filesystem::exists(temp.Path() / "analytics-opt-out.json"));
}

}  // namespace
