// A greedy session killed outright (SIGKILL, no quit, no flush) at random
// instants: every restart finds a wallet and purchases the player really had.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <utility>

#include <gtest/gtest.h>

#include "game/economy/CoinsCounter.h"
#include "game/flow/SaveStateReport.h"
#include "platform/core/Log.h"
#include "platform/store/DataFolder.h"
#include "platform/store/Json.h"
#include "support/GameProcess.h"
#include "support/RunCommand.h"
#include "support/TempFolder.h"

namespace {

// One uninterrupted run of this command writes a trace, and ReadTrace turns it into the lowest and
// highest wallet seen with each set of purchases. The test then starts the same seeded command on
// a new folder per round, kills it at a random instant and loads that folder through GameProcess.
// What comes back must match an entry of the trace, so both runs have to share this string.
constexpr const char* kSession = "sim --player greedy --seed 1 --waves 8";
// A handful by default, so the suite stays fast; LANEHOLD_KILLS=200 for a long run.
constexpr int kDefaultKills = 10;

// Text that atoi reads as 0, such as "abc", and negative counts fall back to the default of 10.
int Kills() {
  const char* asked = std::getenv("LANEHOLD_KILLS");
  const int kills = asked ? std::atoi(asked) : kDefaultKills;
  return kills > 0 ? kills : kDefaultKills;
}

// Starts the session on `folder` and kills it after `delay`.
void KillSessionAfter(const std::filesystem::path& folder, std::chrono::microseconds delay) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The shell's exec replaces the shell with the game, so the pid from fork is the game's own
    // and SIGKILL hits it rather than a parent shell.
    const std::string command = std::string("exec ") + LANEHOLD_EXE + " " + kSession + " --data-dir '" +
                                folder.string() + "' >/dev/null 2>&1";
    execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    // Reached only if execl fails; _exit ends the child without running the exit handlers copied
    // from the test process.
    _exit(127);
  }
  std::this_thread::sleep_for(delay);
  kill(child, SIGKILL);
  int status = 0;
  // Waiting reaps the child, so the process is gone before the caller opens its folder. A session
  // that ended by itself before the signal passes too.
  waitpid(child, &status, 0);
}

// Wallet range seen with each set of purchases, from the uninterrupted run.
using Seen = std::map<std::string, std::pair<int, int>>;

Seen ReadTrace(const std::filesystem::path& file) {
  Seen seen;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    const std::size_t space = line.find(' ');
    const int wallet = std::stoi(line.substr(0, space));
    // A repeated set keeps its entry and widens it: wallets 50, 120 and 20 with the same purchases
    // give the range 20 to 120.
    auto [it, added] = seen.try_emplace(line.substr(space + 1), wallet, wallet);
    it->second.first = std::min(it->second.first, wallet);
    it->second.second = std::max(it->second.second, wallet);
  }
  return seen;
}

TEST(KillNineTest, ARestartAfterAKillFindsAStateThePlayerReallyHad) {
  const platform::LogCapture log;
  const testing_support::TempFolder folder;
  const std::filesystem::path trace = folder.Path() / "trace.txt";
  const auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(testing_support::RunLanehold(std::string(kSession) + " --trace-states '" + trace.string() + "'").exitCode,
            0);
  // The measured length of the whole run is the upper limit for the random kill instants.
  const auto session = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
  const Seen seen = ReadTrace(trace);
  ASSERT_GT(seen.size(), 3U) << "the session buys several things";

  std::mt19937 random(20270105);
  std::uniform_int_distribution<long long> instant(0, session.count());
  for (int kill = 0; kill < Kills(); ++kill) {
    SCOPED_TRACE(kill);
    const std::filesystem::path run = folder.Path() / ("run" + std::to_string(kill));
    KillSessionAfter(run, std::chrono::microseconds(instant(random)));
    if (!std::filesystem::exists(run / platform::DataFolder::kSettingsFileName)) continue;  // killed before it stored

    const testing_support::GameProcess restart(run);
    const platform::JsonRecord state = game::SaveStateReport::Capture();
    const int wallet = game::CoinsCounter::StoredAmount(state.value("money", 0.0f));
    const std::string bought = platform::ToCompactJson(game::SaveStateReport::Purchases(state));
    const auto found = seen.find(bought);
    ASSERT_NE(found, seen.end()) << "purchases the session never had: " << bought;
    // Coins change while the purchases stay the same, so the wallet is held to a range and not to
    // one value.
    EXPECT_GE(wallet, found->second.first) << bought;
    EXPECT_LE(wallet, found->second.second) << bought;
  }
}

}  // namespace
