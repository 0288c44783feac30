#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/store/Json.h"
#include "support/RunCommand.h"
#include "support/TempFolder.h"

namespace {

constexpr const char* kAnalyticsFile = "analytics.jsonl";

std::vector<platform::JsonRecord> JsonLines(const std::string& text) {
  std::vector<platform::JsonRecord> records;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::string error;
    const auto record = platform::ParseJson(line, &error);
    EXPECT_TRUE(record) << error << ": " << line;
    if (record) records.push_back(*record);
  }
  return records;
}

// The simulator's per-wave lines, without the total.
std::vector<platform::JsonRecord> Simulate(const std::string& arguments) {
  const testing_support::CommandResult run =
      testing_support::RunCommand(std::string(LANEHOLD_EXE) + " sim " + arguments + " 2>/dev/null");
  EXPECT_EQ(run.exitCode, 0) << arguments;
  std::vector<platform::JsonRecord> waves = JsonLines(run.output);
  if (!waves.empty()) waves.pop_back();
  return waves;
}

std::string Progression(const std::string& status, const std::string& first, const std::string& second) {
  return status + " " + first + "/" + second;
}

// What a played wave reports, in order: the battle page's start under the
// player's level n, the wave's start (map level, wave), its end (wave, map
// level), then, after a win, the level-end screen's completion of level n.
std::vector<std::string> Expected(const std::vector<platform::JsonRecord>& waves) {
  std::vector<std::string> expected;
  int n = 0;
  for (const platform::JsonRecord& wave : waves) {
    const std::string level = std::to_string(wave["level"].get<int>());
    const std::string index = std::to_string(wave["wave"].get<int>());
    const bool won = wave["outcome"] == "won";
    expected.push_back(Progression("start", std::to_string(n), std::to_string(n)));
    expected.push_back(Progression("start", level, index));
    expected.push_back(Progression(won ? "complete" : "fail", index, level));
    if (won) expected.push_back(Progression("complete", std::to_string(n), std::to_string(n)));
    n += won;
  }
  return expected;
}

std::vector<std::string> Reported(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  std::vector<std::string> reported;
  for (const platform::JsonRecord& line : JsonLines(text.str())) {
    EXPECT_TRUE(line.contains("ms"));
    if (line["kind"] != "progression") continue;
    reported.push_back(Progression(line["status"].get<std::string>(), line["first"].get<std::string>(),
                                   line["second"].get<std::string>()));
  }
  return reported;
}

// Two runs on one data folder, the second after a restart: the file keeps
// the first run's lines and adds the second's, a lost wave among them.
TEST(SimAnalyticsTest, TheProgressionLinesFollowTheWavesPlayedInOrderAcrossRuns) {
  testing_support::TempFolder data;
  const std::string folder = " --data-dir " + data.Path().string();
  std::vector<platform::JsonRecord> waves = Simulate("--player bot --level 0 --waves 2" + folder);
  const std::vector<platform::JsonRecord> lost = Simulate("--player none --level 0 --wave 2 --waves 1" + folder);
  ASSERT_EQ(waves.size(), 2u);
  ASSERT_EQ(lost.size(), 1u);
  EXPECT_EQ(waves[0]["outcome"], "won");
  EXPECT_EQ(lost[0]["outcome"], "lost");
  waves.push_back(lost[0]);
  EXPECT_EQ(Reported(data.Path() / kAnalyticsFile), Expected(waves));
}

TEST(SimAnalyticsTest, ARefusedRunWritesOnlyTheOptOutRecord) {
  testing_support::TempFolder data;
  Simulate("--player none --waves 1 --consent refused --data-dir " + data.Path().string());
  EXPECT_FALSE(std::filesystem::exists(data.Path() / kAnalyticsFile));
  EXPECT_TRUE(std::filesystem::exists(data.Path() / "analytics-opt-out.json"));
}

}  // namespace
