// The service settings reach the running game: services.json in the data
// folder and --service on the command line, each checked before the game
// starts.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "game/economy/SaveKeys.h"
#include "platform/store/SqliteSettingsStore.h"
#include "support/LoopbackServer.h"
#include "support/PlayedTutorial.h"
#include "support/RunCommand.h"
#include "support/TempFolder.h"

namespace {

using testing_support::RunLanehold;

// Starts the real game on a data folder that the constructor has marked as past the tutorial, and
// reads the outcome from the exit code and the log text. Settings reach the game through
// services.json, written by WriteServices, or through --service arguments added to the command.
// Where a configuration is fetched, servers inside the test process give the answers, so they must
// be running before the game starts.
class ServicesAppTest : public ::testing::Test {
 protected:
  ServicesAppTest() { testing_support::MarkTutorialPlayed(data); }

  // The stream is a temporary, so the text is flushed and the file closed at the end of this
  // statement, before a run reads it. An earlier file is overwritten.
  void WriteServices(const std::string& text) { std::ofstream(data / "services.json") << text; }
  std::string DataDir() const { return " --data-dir " + data.string(); }

  const testing_support::TempFolder folder;
  // Built from the folder above, so the two must keep this order; both exist before the
  // constructor's body uses the path.
  const std::filesystem::path data = folder.Path() / "data";
};

TEST_F(ServicesAppTest, ABadSettingStopsTheRunNamingIt) {
  // An empty file text means that no services.json is written, so the case tests the command line
  // alone.
  struct Case {
    std::string file;
    std::string arguments;
    int exitCode;
    std::string message;
  };
  // A bad file ends the run with exit code 1, a bad argument with 2.
  const Case cases[] = {
      {"{\"remoteConfigUrl\": ", "", 1, "services.json"},
      {"{\"remoteConfigUrl\": \"ftp://127.0.0.1/config\"}", "", 1, "is not an http or https address"},
      {"{\"colour\": \"blue\"}", "", 1, "unknown service setting \"colour\""},
      {"", " --service remoteConfigUrl", 2, "--service takes name=value"},
      {"", " --service nothing=1", 2, "unknown service setting \"nothing\""},
      {"", " --service reviewUrl=file:///etc/passwd", 2, "is not an http or https address"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file + c.arguments);
    // The cases share one data folder, so a file left by the case before would spoil the next.
    // Removing a file that is not there is no error.
    std::filesystem::remove(data / "services.json");
    if (!c.file.empty()) WriteServices(c.file);
    const auto run = RunLanehold("--headless --frames 5" + DataDir() + c.arguments);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
    EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Ran 5 frames"), std::string::npos) << "the game never started";
  }
}

TEST_F(ServicesAppTest, TheRemoteConfigurationIsFetchedFromTheAddressGiven) {
  testing_support::LoopbackServer server;
  // The two answers lead to different log lines, success for /config and failure for /other, so
  // the log tells which address was used.
  server.Answer("/config", 200, R"({"BalanceOptions":"{\"adFrequency\":90}"})", "application/json");
  server.Answer("/other", 200, R"({"BalanceOptions":{"adFrequency":"often"}})", "application/json");
  server.Start();

  // From the file, then overridden on the command line.
  WriteServices("{\"remoteConfigUrl\": \"" + server.Url("/other") + "\"}");
  const auto fromFile = RunLanehold("--headless --frames 400" + DataDir());
  EXPECT_EQ(fromFile.exitCode, 0) << fromFile.output;
  EXPECT_NE(fromFile.output.find("[error] Failed to fetch config values."), std::string::npos) << fromFile.output;

  // The file still names /other, so a successful fetch proves that the command line wins over it.
  const auto overridden = RunLanehold("--headless --frames 400" + DataDir() + " --service remoteConfigUrl=" +
                                      server.Url("/config"));
  EXPECT_EQ(overridden.exitCode, 0) << overridden.output;
  EXPECT_NE(overridden.output.find("[info] Config values fetched!"), std::string::npos) << overridden.output;
}

// Answers that once crashed the game at every launch (nesting deep enough
// to overflow the stack), froze it for a minute (360,000 members) or grew
// without bound (a chunked flood, a header flood): the fetch fails, and the
// menu comes up as on any launch.
TEST_F(ServicesAppTest, AHostileConfigurationAnswerFailsTheFetchAndTheGamePlaysOn) {
  std::string wide = "{";
  for (int i = 0; i < 360000; ++i) {
    std::string key;
    // Writes the index as four base-36 digits, lowest first: 0 gives "0000" and 37 gives "1100".
    // Four digits make 1,679,616 different keys, so the 360,000 members have no duplicates.
    for (int n = i, digit = 0; digit < 4; ++digit, n /= 36) key += "0123456789abcdefghijklmnopqrstuvwxyz"[n % 36];
    wide += (i ? ",\"" : "\"") + key + "\":0";
  }
  wide += "}";
  // The brackets balance, so the text is well-formed JSON and only its depth is unusual.
  const std::string nested = "{\"in_eu\":" + std::string(200000, '[') + std::string(200000, ']') + ",\"b\":1}";
  testing_support::LoopbackServer server;
  server.Answer("/nested", 200, nested, "application/json");
  server.Answer("/wide", 200, wide, "application/json");
  server.Start();
  // The chunk size is hexadecimal: 400 is 1024, the number of brackets that follow.
  testing_support::FloodServer chunked("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n",
                                       "400\r\n" + std::string(1024, '[') + "\r\n", 6u << 20);
  // Neither string holds the blank line that ends HTTP headers, so the header section just goes
  // on.
  testing_support::FloodServer headers("HTTP/1.1 200 OK\r\n", "X-Filler: " + std::string(100, 'a') + "\r\n", 1u << 20);

  for (const std::string& url : {server.Url("/nested"), server.Url("/wide"), chunked.Url(), headers.Url()}) {
    const auto run = RunLanehold("--headless --frames 300" + DataDir() + " --service remoteConfigUrl=" + url);
    EXPECT_EQ(run.exitCode, 0) << url << "\n" << run.output.substr(0, 2000);
    EXPECT_NE(run.output.find("[error] Failed to fetch config values."), std::string::npos) << url;
    EXPECT_NE(run.output.find("Ran 300 frames: page 0, menu page 1,"), std::string::npos) << url;
    // The wide answer alone is over three million characters, so a log that echoed it would go far
    // beyond this limit.
    EXPECT_LT(run.output.size(), 20000u) << url << ": the log repeats no answer";
  }
}

TEST_F(ServicesAppTest, ADefaultRunConnectsNowhereAndAsksAPlayerNotYetAsked) {
  // Past the guide, but never asked.
  const testing_support::TempFolder fresh;
  // A folder of its own is needed because the fixture's has already been prepared by
  // MarkTutorialPlayed.
  const std::filesystem::path freshData = fresh.Path() / "data";
  std::filesystem::create_directories(freshData);
  const auto store = platform::SqliteSettingsStore::Open(freshData / "settings.db");
  ASSERT_NE(store, nullptr);
  // Only the tutorial key is stored, so the game finds no answer about privacy and has to ask.
  store->SetInt(game::SaveKeys::tutorialPlayedKey, 1);
  // Closed before the game starts, so the test no longer has the database open when the game uses
  // it.
  store->Close();

  const auto run = RunLanehold("--headless --frames 120 --data-dir " + freshData.string());
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("Privacy: asking on the terms page (the player's region is unknown)."),
            std::string::npos)
      << run.output;
  // The question lies over the menu: the run still counts as page 0, menu page 1.
  EXPECT_NE(run.output.find("Ran 120 frames: page 0, menu page 1,"), std::string::npos)
      << "on the main menu, under the page: " << run.output;
}

}  // namespace
