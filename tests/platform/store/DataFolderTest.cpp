/*
 * Checks where the data folder is placed and how it is created. The default comes from environment
 * variables, an explicit Set overrides it for the whole process, and Ensure makes the folder or
 * logs why it could not. ScopedEnv keeps the environment changes within one test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "support/TempFolder.h"
#include "platform/core/Log.h"
#include "platform/store/DataFolder.h"

namespace platform {
namespace {

using testing_support::TempFolder;

// Sets or unsets one environment variable and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // Copies the old value, because the pointer from getenv may stop being valid once the variable
    // is changed.
    if (const char* old = std::getenv(name)) previous_ = old;
    // Null removes the variable, while an empty string sets it to empty. The tests need both.
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    // A variable that did not exist before is removed again instead of being left empty.
    if (previous_) {
      setenv(name_, previous_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  // A copy would put the old value back a second time, possibly too early.
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  // Just the pointer is kept, so the name must outlive this object. The string literals used here
  // do.
  const char* name_;
  std::optional<std::string> previous_;
};

// A null xdgDataHome or home stands for a variable that is not set.
struct EnvCase {
  const char* name;
  const char* xdgDataHome;
  const char* home;
  const char* expected;
};

class DataFolderDefaultTest : public ::testing::TestWithParam<EnvCase> {};

TEST_P(DataFolderDefaultTest, FollowsXdgThenHome) {
  const ScopedEnv xdg("XDG_DATA_HOME", GetParam().xdgDataHome);
  const ScopedEnv home("HOME", GetParam().home);
  EXPECT_EQ(DataFolder::Default(), std::filesystem::path(GetParam().expected));
}

// XDG_DATA_HOME counts only when it is an absolute path. With "relative/data" or "" the folder
// falls back to .local/share under HOME, and with neither variable it is relative to the working
// directory.
INSTANTIATE_TEST_SUITE_P(Environments, DataFolderDefaultTest,
                         ::testing::Values(EnvCase{"XdgWins", "/xdg/data", "/home/p", "/xdg/data/lanehold"},
                                           EnvCase{"RelativeXdgIsIgnored", "relative/data", "/home/p",
                                                   "/home/p/.local/share/lanehold"},
                                           EnvCase{"EmptyXdgIsIgnored", "", "/home/p", "/home/p/.local/share/lanehold"},
                                           EnvCase{"NoXdg", nullptr, "/home/p", "/home/p/.local/share/lanehold"},
                                           EnvCase{"Neither", nullptr, nullptr, "./lanehold-data"}),
                         [](const ::testing::TestParamInfo<EnvCase>& info) { return std::string(info.param.name); });

TEST(DataFolderTest, SetChoosesTheActiveFolderUntilCleared) {
  const ScopedEnv xdg("XDG_DATA_HOME", "/xdg/data");
  DataFolder::Set("/games/lanehold");
  EXPECT_EQ(DataFolder::Path(), std::filesystem::path("/games/lanehold"));
  EXPECT_EQ(DataFolder::SettingsFile(), std::filesystem::path("/games/lanehold/settings.db"));

  // An empty path removes the override, which also keeps it from leaking into later tests.
  DataFolder::Set({});
  EXPECT_EQ(DataFolder::Path(), std::filesystem::path("/xdg/data/lanehold"));
}

TEST(DataFolderTest, EnsureCreatesNestedFolders) {
  const TempFolder folder;
  const auto nested = folder.Path() / "a" / "b";
  LogCapture log;

  EXPECT_TRUE(DataFolder::Ensure(nested));
  EXPECT_TRUE(std::filesystem::is_directory(nested));
  // A folder that already exists is a success and logs nothing.
  EXPECT_TRUE(DataFolder::Ensure(nested));
  EXPECT_TRUE(log.Entries().empty());
}

TEST(DataFolderTest, EnsureReportsAFileInTheWay) {
  const TempFolder folder;
  const auto blocker = folder.Path() / "blocker";
  std::ofstream(blocker) << "x";
  LogCapture log;

  // Two ways to be blocked: a file where a parent folder should be, then a file at the path
  // itself. Each logs one entry.
  EXPECT_FALSE(DataFolder::Ensure(blocker / "data"));
  EXPECT_FALSE(DataFolder::Ensure(blocker));
  ASSERT_EQ(log.Entries().size(), 2u);
  EXPECT_EQ(log.Entries()[0].text, "Cannot create data folder " + (blocker / "data").string() + ": Not a directory");
  EXPECT_EQ(log.Entries()[1].text, "Cannot create data folder " + blocker.string() + ": Not a directory");
}

}  // namespace
}  // namespace platform
