#include "support/TempFolder.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

namespace {

// Two runs of the suite on one machine used to share fixed folder names and
// delete each other's files; every folder is now its own.
TEST(TempFolderTest, EachInstanceHasItsOwnFolderRemovedWithIt) {
  std::filesystem::path first;
  {
    const testing_support::TempFolder a;
    const testing_support::TempFolder b;
    ASSERT_TRUE(std::filesystem::is_directory(a.Path()));
    ASSERT_TRUE(std::filesystem::is_directory(b.Path()));
    EXPECT_NE(a.Path(), b.Path());
    std::ofstream(a.Path() / "file.txt") << "kept until the folder goes";
    first = a.Path();
  }
  EXPECT_FALSE(std::filesystem::exists(first));
}

}  // namespace
