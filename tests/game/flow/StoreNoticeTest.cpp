// Trouble the settings store met at start reaches the player on screen, not
// only the log.
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "game/flow/GameData.h"
#include "game/flow/GameScene.h"
#include "platform/store/Settings.h"
#include "platform/store/SqliteSettingsStore.h"
#include "platform/ui/Text.h"
#include "support/TempFolder.h"
#include "support/WorldFixture.h"

namespace {

// Runs the game scene on a SQLite store opened from a given file and looks for the line that
// reports trouble with it. The store must be in use before the scene starts, since the notice
// tells of what happened on opening. The store in use is global, so TearDown() hands it back to
// the fixture's own.
class StoreNoticeTest : public testing_support::WorldFixture {
 protected:
  // The game scene on a real store opened from `file`.
  const platform::Text* NoticeOnScreen(const std::filesystem::path& file) {
    sqlite_ = platform::SqliteSettingsStore::Open(file);
    platform::Settings::Use(sqlite_.get());
    std::string error;
    EXPECT_TRUE(game::GameScene::Start(world, data_, game::GameData::DefaultFolder(), &error)) << error;
    Frames(1);
    const platform::GameObject* line = scene().Find("Store Notice Text");
    return line ? line->GetComponent<platform::Text>() : nullptr;
  }
  // sqlite_ is freed only after this, so the global pointer never outlives the store it points to.
  void TearDown() override {
    WorldFixture::TearDown();
    platform::Settings::Use(&store);
  }

  testing_support::TempFolder folder_;
  game::GameData data_;
  std::unique_ptr<platform::SqliteSettingsStore> sqlite_;
};

TEST_F(StoreNoticeTest, ADatabaseMovedAsideIsToldOnTheMainMenu) {
  const auto file = folder_.Path() / "settings.db";
  // The temporary stream closes at the end of this statement, so the bytes are written before the
  // store opens the file.
  std::ofstream(file) << "not a database, only some bytes a crash left behind";
  const platform::Text* line = NoticeOnScreen(file);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->text(), "Saved progress unreadable: set aside as settings.db.corrupt-1; new start");
  EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, line->text()));
}

TEST_F(StoreNoticeTest, AStoreWithoutTroubleShowsNoLine) {
  EXPECT_EQ(NoticeOnScreen(folder_.Path() / "settings.db"), nullptr);
}

}  // namespace
