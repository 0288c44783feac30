#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <sys/wait.h>

#include "support/TempFolder.h"

namespace {

struct RunResult {
  int exitCode = -1;
  std::string output;
};

// Runs the real executable; arguments are fixed strings from the tests.
RunResult RunLanehold(const std::string& arguments) {
  RunResult result;
  const std::string command = std::string(LANEHOLD_EXE) + " " + arguments + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return result;
  std::array<char, 4096> buffer{};
  while (const std::size_t read = std::fread(buffer.data(), 1, buffer.size(), pipe)) result.output.append(buffer.data(), read);
  const int status = pclose(pipe);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

class HeadlessAppTest : public ::testing::Test {
 protected:
  testing_support::TempFolder temp;
  // Not made yet: the game makes its own data folder.
  const std::filesystem::path dataDir = temp.Path() / "data";
};

TEST_F(HeadlessAppTest, RunsTheStartUpSceneAndKeepsTheSettings) {
  const RunResult first = RunLanehold("--headless --frames 120 --data-dir " + dataDir.string());
  ASSERT_EQ(first.exitCode, 0) << first.output;
  EXPECT_NE(first.output.find("[info] Ran 120 frames: page 0, menu page 1, level 1, money 0"), std::string::npos)
      << first.output;
  EXPECT_TRUE(std::filesystem::exists(dataDir / "settings.db"));

  const RunResult second = RunLanehold("--headless --frames 1 --data-dir " + dataDir.string());
  EXPECT_EQ(second.exitCode, 0) << second.output;
  EXPECT_EQ(second.output.find("[error]"), std::string::npos) << second.output;
}

TEST_F(HeadlessAppTest, RefusesBadOptionsWithUsage) {
  for (const char* arguments : {"--frames", "--frames -3", "--frames ten", "--seed x", "--bogus", "--data-dir"}) {
    const RunResult result = RunLanehold(arguments);
    EXPECT_EQ(result.exitCode, 2) << arguments;
    EXPECT_NE(result.output.find("usage: lanehold"), std::string::npos) << arguments;
  }
}

}  // namespace
