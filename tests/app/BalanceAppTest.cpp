/*
 * Runs the balance command of the real executable and checks the CSV files it writes by their
 * headers, a few known rows and exact line counts. A second run into the same folder must add rows
 * without repeating the header.
 */
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "support/RunCommand.h"
#include "support/TempFolder.h"

namespace {

using testing_support::RunLanehold;

// A file that cannot be opened reads as empty text, so a missing table fails the header check.
std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), {}};
}

int Count(const std::string& text, const std::string& part) {
  int count = 0;
  // The search resumes one character after each hit, so overlapping matches count too.
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

TEST(BalanceAppTest, WritesBothTablesFromTheShippedDataAndAppendsOnASecondRun) {
  testing_support::TempFolder folder;
  const std::filesystem::path out = folder.Path() / "reports";
  const auto first = RunLanehold("balance --out '" + out.string() + "'");
  ASSERT_EQ(first.exitCode, 0) << first.output;
  const std::string single = Read(out / "KillZombiesTime.csv");
  const std::string groups = Read(out / "CombinedKilltime.csv");
  ASSERT_EQ(single.rfind("Level,Zombie,Soldier,TimeToKill\n", 0), 0u) << single;
  ASSERT_EQ(groups.rfind("Level,Zombie,Soldier,TimeToKill\n", 0), 0u) << groups.substr(0, 200);
  // Nine zombie kinds, each closed by its own line: six soldiers alone, and
  // 30 + 120 + 360 ordered groups of six kinds.
  EXPECT_EQ(Count(single, "\n, , ,\n"), 9);
  // One header, then six soldier rows and a closing line for each zombie: 1 + 9 * 7 = 64.
  EXPECT_EQ(Count(single, "\n"), 1 + 9 * 7);
  // 30 + 120 + 360 groups and a closing line make 511 lines for each zombie, 4600 in all with the
  // header.
  EXPECT_EQ(Count(groups, "\n"), 1 + 9 * 511);
  EXPECT_NE(single.find("\n1,Basic,Pistol,"), std::string::npos);
  // The group's own comma would split the column, so the field is expected in quotes.
  EXPECT_NE(groups.find("\n1,Basic,\"Pistol,Burst Rifle\","), std::string::npos);

  const auto second = RunLanehold("balance --out '" + out.string() + "'");
  ASSERT_EQ(second.exitCode, 0) << second.output;
  const std::string again = Read(out / "KillZombiesTime.csv");
  EXPECT_EQ(Count(again, "Level,Zombie"), 1);
  // Only the 63 data lines are doubled: 1 + 2 * 63 = 127.
  EXPECT_EQ(Count(again, "\n"), 1 + 2 * 9 * 7);
}

TEST(BalanceAppTest, RefusesAMissingOutFolderOptionAndBadData) {
  const auto bare = RunLanehold("balance");
  EXPECT_EQ(bare.exitCode, 2);
  EXPECT_NE(bare.output.find("--out DIR is required"), std::string::npos) << bare.output;
  testing_support::TempFolder folder;
  // The temporary folder is empty, so it serves as a data folder without units.json.
  const auto empty = RunLanehold("balance --out '" + (folder.Path() / "r").string() + "' --assets '" +
                                 folder.Path().string() + "'");
  EXPECT_EQ(empty.exitCode, 1);
  EXPECT_NE(empty.output.find("the data folder has no units.json"), std::string::npos) << empty.output;
  // A refused run must not leave even an empty output folder.
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "r"));
}

}  // namespace
