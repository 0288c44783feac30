/*
 * Checks where the game looks for its data folder and how it refuses one that is incomplete. The
 * lookup test builds small directory trees in a temporary folder and compares the folder chosen
 * for each executable path. The loading test copies the default data folder, takes one part away
 * and expects Load to return false with an exact message.
 */
#include "game/flow/GameData.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "support/TempFolder.h"
#include "support/WorldFixture.h"

namespace {

using game::GameData;

// Where a copied, an installed and a bare executable find their data.
TEST(GameDataFolderTest, LooksBesideTheExecutableThenInTheInstallThenInTheSourceTree) {
  const testing_support::TempFolder temp;
  const std::filesystem::path root = temp.Path();
  std::filesystem::create_directories(root / "copied" / "data");
  std::filesystem::create_directories(root / "both" / "bin" / "data");
  // This tree holds both candidates, so it fixes the order of the search: the folder beside the
  // executable wins over the one under share.
  std::filesystem::create_directories(root / "both" / "share" / "lanehold" / "data");
  std::filesystem::create_directories(root / "installed" / "bin");
  std::filesystem::create_directories(root / "installed" / "share" / "lanehold" / "data");
  std::filesystem::create_directories(root / "bare");
  // A file named data is not a folder of it.
  std::ofstream(root / "bare" / "data") << "not a folder";

  const struct {
    std::filesystem::path executable;
    std::filesystem::path expected;
  } cases[] = {
      {root / "copied" / "lanehold", root / "copied" / "data"},
      {root / "both" / "bin" / "lanehold", root / "both" / "bin" / "data"},
      {root / "installed" / "bin" / "lanehold", root / "installed" / "share" / "lanehold" / "data"},
      {root / "bare" / "lanehold", GameData::DefaultFolder()},
  };
  for (const auto& c : cases) EXPECT_EQ(GameData::FolderFor(c.executable), c.expected) << c.executable;
}

class GameDataFolderCheckTest : public testing_support::WorldFixture {};

// A folder that lacks a part is refused up front, naming the part and what a
// data folder holds, before any template is registered.
TEST_F(GameDataFolderCheckTest, AFolderLackingAPartIsNamedWithWhatItNeeds) {
  const struct {
    const char* missing;
    const char* message;
  } cases[] = {
      {"units.json", ": the data folder has no units.json"},
      {"pools.json", ": the data folder has no pools.json"},
      {"bases.json", ": the data folder has no bases.json"},
      {"levels", ": the data folder has no levels/ folder"},
  };
  for (const auto& c : cases) {
    // A fresh folder for each case keeps the parts removed earlier from adding up, so exactly one
    // is missing and the message can name just that one.
    const testing_support::TempFolder temp;
    std::filesystem::copy(GameData::DefaultFolder(), temp.Path(), std::filesystem::copy_options::recursive);
    // Works for the levels directory with its contents as well as for the single files.
    std::filesystem::remove_all(temp.Path() / c.missing);

    GameData data;
    std::string error;
    EXPECT_FALSE(data.Load(scene(), temp.Path(), &error)) << c.missing;
    EXPECT_EQ(error, temp.Path().string() + c.message + " (it needs units.json, pools.json, bases.json and levels/)");
    EXPECT_FALSE(scene().HasTemplate("Robot_Pistol")) << c.missing;
  }

  // A path that does not exist gets its own message, without the list of needed parts.
  GameData data;
  std::string error;
  EXPECT_FALSE(data.Load(scene(), "/nonexistent/lanehold-data", &error));
  EXPECT_EQ(error, "/nonexistent/lanehold-data: no such data folder");
}

}  // namespace
