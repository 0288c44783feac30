/*
 * Runs the save code against real files in a temporary folder and checks where numbered saves
 * land, what a load returns and what is logged on failure. The fixture points the process-wide
 * data folder at that place before a test body runs and clears the setting afterwards. The tests
 * then write through one entry point, such as Save or SavePlayer, and look at the result through
 * the file system, Load or the captured log. The two record tests only compare JSON text, so they
 * do without the fixture.
 */
#include "game/economy/JsonSaveSystem.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "game/bases/BaseID.h"
#include "game/economy/PlayerData.h"
#include "game/bases/SaveHelper.h"
#include "game/economy/SavePosition.h"
#include "game/economy/SaveSystem.h"
#include "game/economy/SettingsStoreToJson.h"
#include "platform/core/Log.h"
#include "platform/store/DataFolder.h"
#include "platform/store/MemorySettingsStore.h"
#include "platform/store/Settings.h"
#include "support/TempFolder.h"

namespace {

using game::JsonSaveSystem;

class JsonSaveSystemTest : public ::testing::Test {
 protected:
  // The data folder sits one level below the temporary folder, so a path joined without a
  // separator would show up beside it, still inside the temporary folder.
  JsonSaveSystemTest() : data(folder.Path() / "lanehold") { platform::DataFolder::Set(data); }
  // The data folder is process-wide state; clearing it keeps a later test from using the path of a
  // folder that belonged to this one.
  ~JsonSaveSystemTest() override { platform::DataFolder::Set({}); }

  // Must stay declared before data: members are initialised in declaration order, and the
  // constructor builds data from folder.Path().
  testing_support::TempFolder folder;
  std::filesystem::path data;
  platform::LogCapture log;
};

TEST_F(JsonSaveSystemTest, EverySubFolderLandsInsideTheDataFolder) {
  const struct {
    const char* subFolder;
    // The first case starts with a slash. With std::filesystem, appending a path that starts at
    // the root replaces the left side, so "/Corvane/V0000/" has to be made relative before it is
    // joined to the data folder.
    const char* relative;
  } cases[] = {{"/Corvane/V0000/", "Corvane/V0000/save_7.json"},
               {"positionData/", "positionData/save_7.json"},
               {"", "save_7.json"}};
  for (const auto& c : cases) {
    ASSERT_TRUE(JsonSaveSystem::Save("{}", c.subFolder, 7)) << c.subFolder;
    EXPECT_TRUE(std::filesystem::is_regular_file(data / c.relative)) << c.subFolder;
    EXPECT_EQ(JsonSaveSystem::File(c.subFolder, 7), data / c.relative);
  }
  // Plain string concatenation of folder and sub-folder would give "laneholdpositionData" next to
  // the data folder; this checks that no such sibling appears.
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / (std::string("lanehold") + "positionData"))) << "nothing beside the folder";
}

TEST_F(JsonSaveSystemTest, LoadReadsExactlyTheNumberedFile) {
  EXPECT_EQ(JsonSaveSystem::Load("/Corvane/V0000/", 1), std::nullopt) << "a fresh install has none";
  ASSERT_TRUE(JsonSaveSystem::Save("eleven", "/Corvane/V0000/", 11));
  EXPECT_EQ(JsonSaveSystem::Load("/Corvane/V0000/", 1), std::nullopt) << "save_11.json is not save number 1";
  ASSERT_TRUE(JsonSaveSystem::Save("one", "/Corvane/V0000/", 1));
  // Numbers 11 and 21 both end in 1, so a lookup by ending or by part of the name would pick the
  // wrong file. 21 is also written after 1, so taking the newest file would fail too.
  ASSERT_TRUE(JsonSaveSystem::Save("twenty-one", "/Corvane/V0000/", 21));
  EXPECT_EQ(JsonSaveSystem::Load("/Corvane/V0000/", 1), "one");
  ASSERT_TRUE(JsonSaveSystem::Save("one again", "/Corvane/V0000/", 1));
  EXPECT_EQ(JsonSaveSystem::Load("/Corvane/V0000/", 1), "one again");
}

TEST_F(JsonSaveSystemTest, AFailedWriteIsALoggedErrorNotACrash) {
  // A folder where the file should be: nothing can replace it.
  std::filesystem::create_directories(data / "save_3.json" / "inside");
  // A directory that is not empty can be neither opened as a file nor replaced by one, so the
  // write fails the same way on every run.
  EXPECT_FALSE(JsonSaveSystem::Save("lost", "", 3));
  ASSERT_EQ(log.Entries().size(), 1u);
  EXPECT_EQ(log.Entries()[0].level, platform::LogLevel::Error);
  // rfind with start position 0 can match only at the beginning, so this is a prefix test; the
  // rest of the message is left free.
  EXPECT_EQ(log.Entries()[0].text.rfind("Save file not written: ", 0), 0u) << log.Entries()[0].text;
  EXPECT_EQ(JsonSaveSystem::Load("", 3), std::nullopt);
}

TEST_F(JsonSaveSystemTest, DeleteAllSaveDataRemovesTheFoldersAndKeepsTheFilesBesideThem) {
  ASSERT_TRUE(JsonSaveSystem::Save("a", "/Corvane/V0000/", 0));
  ASSERT_TRUE(JsonSaveSystem::Save("b", "positionData/", 1));
  ASSERT_TRUE(JsonSaveSystem::Save("c", "", 1));
  // The temporary stream is destroyed at the end of the statement, which flushes and closes the
  // file before the deletion runs.
  std::ofstream(data / "settings.db") << "x";
  JsonSaveSystem::DeleteAllSaveData();
  EXPECT_FALSE(std::filesystem::exists(data / "Corvane"));
  EXPECT_FALSE(std::filesystem::exists(data / "positionData"));
  // The save with the empty sub-folder lies directly in the data folder, so it survives: the
  // deletion works on folders, not on everything named like a save.
  EXPECT_TRUE(std::filesystem::exists(data / "save_1.json"));
  EXPECT_TRUE(std::filesystem::exists(data / "settings.db"));
}

TEST_F(JsonSaveSystemTest, ThePlayerFileKeepsLevelAndMoneyAndIsMissedWithAnError) {
  EXPECT_EQ(game::SaveSystem::LoadPlayer(0), std::nullopt);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Saved File not found"));

  // A null player is accepted and produces a record of defaults. It is found under save number 1,
  // the same file LoadPlayer(0) reads below; the 4 appears neither in the file name nor in the
  // record.
  game::SaveSystem::SavePlayer(nullptr, 4);
  EXPECT_EQ(JsonSaveSystem::Load("", 1),
            R"({"failCounter":0,"highscore":0,"tutorialPlayed":false,"tutorialStep":0,"level":0,"radiusLevel":0,)"
            R"("strengthLevel":0,"strength":0.0,"radius":0.0,"money":0.0})");
  // Members are read one by one: null and a string where a number belongs fall back to their
  // defaults, while level and strength in the same record are still taken.
  ASSERT_TRUE(JsonSaveSystem::Save(R"({"level":6,"money":null,"highscore":"x","strength":2.5})", "", 1));
  const std::optional<game::PlayerData> read = game::SaveSystem::LoadPlayer(0);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->level, 6);
  EXPECT_EQ(read->money, 0.0f) << "a number that was not finite keeps the default";
  EXPECT_EQ(read->highscore, 0);
  EXPECT_EQ(read->strength, 2.5f);

  ASSERT_TRUE(JsonSaveSystem::Save("{\"level\":", "", 1));
  // Drops the entries of the earlier loads so that the count below covers this one alone. Text
  // that does not parse gives a warning, unlike the error for a missing file.
  log.Clear();
  EXPECT_EQ(game::SaveSystem::LoadPlayer(0), std::nullopt);
  ASSERT_EQ(log.Entries().size(), 1u);
  EXPECT_EQ(log.Entries()[0].level, platform::LogLevel::Warning);
}

// Robot types are stored by number, here 50 for Sniper and 10 for Pistol, so renumbering the enum
// would change what existing files mean. A null base pointer becomes a JSON null and its entry is
// kept.
TEST(SaveRecordsTest, TheSnapshotListsTheMoneyAndEveryUnlockInTheStoredForm) {
  const game::BaseID base{2};
  const std::string text = game::SaveHelper::Snapshot(
      12.5f, {{&base, game::RobotKinds::RobotType::Sniper, true}, {nullptr, game::RobotKinds::RobotType::Pistol, false}});
  EXPECT_EQ(text, R"({"1":{"money":12.5},"8":{"unlockedRobots":[{"baseId":{"value":2},"robotType":50,)"
                  R"("isUnlocked":true},{"baseId":null,"robotType":10,"isUnlocked":false}]}})");
}

TEST(SaveRecordsTest, APositionRecordReadsBackAndKeepsDefaultsForWhatIsMissing) {
  const game::SavePosition::SavePos saved{{0.0f, 0.6f, 0.0f, 0.8f}, {1.5f, -2.0f, 3.0f}};
  // The floats must be written in short form: 0.6f widened to double would otherwise print as
  // 0.6000000238418579.
  EXPECT_EQ(saved.ToJson(), R"({"rotation":{"x":0.0,"y":0.6,"z":0.0,"w":0.8},"position":{"x":1.5,"y":-2.0,"z":3.0}})");
  std::string error;
  const auto read = game::SavePosition::SavePos::FromJson(saved.ToJson(), &error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(read->rotation.y, 0.6f);
  EXPECT_EQ(read->position.z, 3.0f);

  // Defaults apply at both levels: x is null and stays 0, and the absent rotation stays at the
  // identity, whose w is 1. Only text that is not an object, like the array below, gives no record
  // at all.
  const auto partial = game::SavePosition::SavePos::FromJson(R"({"position":{"x":null,"y":4.0}})", &error);
  ASSERT_TRUE(partial);
  EXPECT_EQ(partial->position.x, 0.0f);
  EXPECT_EQ(partial->position.y, 4.0f);
  EXPECT_EQ(partial->rotation.w, 1.0f);
  EXPECT_FALSE(game::SavePosition::SavePos::FromJson("[1,2]", &error));
}

TEST_F(JsonSaveSystemTest, TheSettingsDumpListsOnlyTheKeysTheStoreHas) {
  platform::MemorySettingsStore store;
  // The settings keep a pointer to this local store, so it has to be taken out again before the
  // test returns. The checks in between are EXPECTs, which let the test run on to that reset even
  // when one fails.
  platform::Settings::Use(&store);
  store.SetString("key1", "one");
  store.SetString("key3", "three");
  store.SetString("other", "not listed");
  // Keys and values are parallel lists, matched by index. key2 was never set and leaves no gap, so
  // "three" stands at index 1 beside "key3".
  EXPECT_EQ(game::SettingsStoreToJson::GetSettingsStoreAsJson(),
            "{\n  \"keys\": [\n    \"key1\",\n    \"key3\"\n  ],\n  \"values\": [\n    \"one\",\n    \"three\"\n  ]\n}");
  game::SettingsStoreToJson::WriteSettingsStoreToFile((folder.Path() / "dump.json").string());
  EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "SettingsStore written to file successfully."));
  // The folder "missing" was never created, so opening the file fails and the error path is taken.
  game::SettingsStoreToJson::WriteSettingsStoreToFile((folder.Path() / "missing" / "dump.json").string());
  EXPECT_EQ(log.Entries().back().level, platform::LogLevel::Error);
  EXPECT_EQ(log.Entries().back().text.rfind("Failed to write SettingsStore to file: ", 0), 0u);
  platform::Settings::Use(nullptr);
}

}  // namespace
