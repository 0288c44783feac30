// A restart through the real game scene on a real settings file: what one
// process plays and buys, the next process on the same data folder gets back.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/bases/Base.h"
#include "game/bases/BaseManager.h"
#include "game/economy/Player.h"
#include "game/economy/SaveKeys.h"
#include "game/economy/SaveManager.h"
#include "game/flow/SaveStateReport.h"
#include "game/flow/GameData.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameScene.h"
#include "game/flow/MainMenuManager.h"
#include "game/waves/WaveManager.h"
#include "platform/backends/headless/HeadlessClock.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/store/DataFolder.h"
#include "platform/store/Json.h"
#include "platform/store/Settings.h"
#include "platform/store/SqliteSettingsStore.h"
#include "support/GameProcess.h"
#include "support/TempFolder.h"

namespace {

using testing_support::GameProcess;

using game::SaveKeys;

// Plays a wave to a win the way the game does, then collects.
void WinAWave(testing_support::GameProcess& game) {
  game::WaveManager::Instance->StartWave();
  game.Seconds(1.5f);
  game::WaveManager::Instance->WaveCleared();
  game.Seconds(1.0f);
  game::GameManager::Instance->NextLevel();
  game.Seconds(0.2f);
}

int Errors(const platform::LogCapture& log) {
  int count = 0;
  for (const platform::LogEntry& entry : log.Entries()) count += entry.level == platform::LogLevel::Error;
  return count;
}

bool WarnedAbout(const platform::LogCapture& log, const std::string& start) {
  for (const platform::LogEntry& entry : log.Entries()) {
    if (entry.level == platform::LogLevel::Warning && entry.text.rfind(start, 0) == 0) return true;
  }
  return false;
}

std::string Saved(platform::SettingsStore& store, const std::string& key) { return store.GetString(key, "<absent>"); }

TEST(SaveRoundTripTest, WavesLevelAndBasesComeBackExactlyAndTheFirstSaveWritesThemBack) {
  const testing_support::TempFolder folder;
  platform::JsonRecord before;
  {
    GameProcess first(folder.Path());
    WinAWave(first);
    WinAWave(first);
    // Unlock the second base on the Upgrade page.
    game::Player::Instance->ChangeMoney(500.0f);
    game::MainMenuManager::Instance->SetPageState(game::MainMenuManager::PageState::UpgradeMenu);
    first.Seconds(0.5f);
    game::Base& second = *game::BaseManager::Instance->bases[1];
    ASSERT_FALSE(second.unlocked);
    second.BuyBase();
    ASSERT_TRUE(second.unlocked);
    // What the next wave start does: every unlocked base gets its soldier.
    ASSERT_TRUE(game::BaseManager::HasSoldierUnlocked());
    before = game::SaveStateReport::Capture();
  }
  ASSERT_EQ(before["wave"], 2) << before.dump();
  ASSERT_EQ(before["level"], 2);

  GameProcess restarted(folder.Path());
  platform::JsonRecord after = game::SaveStateReport::Capture();
  EXPECT_EQ(after, before) << "before " << before.dump() << "\nafter  " << after.dump();

  // The first save writes the same records back. Only the loaded shots may
  // differ: a restored unlocked base starts with one shot, as it does after
  // an unlock.
  const auto record = [&](const std::string& key) {
    platform::JsonRecord value = platform::ParseJson(Saved(restarted.store(), key)).value_or(nullptr);
    if (value.is_object()) value.erase("currentAmount");
    return value;
  };
  std::vector<std::string> keys = {SaveKeys::waveManagerKey};
  for (int id = 0; id < 5; ++id) keys.push_back(SaveKeys::BaseKey(id));
  std::vector<platform::JsonRecord> stored;
  for (const std::string& key : keys) stored.push_back(record(key));
  game::SaveManager::Instance->Save();
  for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(record(keys[i]), stored[i]) << keys[i];
  EXPECT_EQ(restarted.store().GetInt(SaveKeys::levelkey), 2);
}

// The coin counter stores the money on the save event, the fraction dropped.
TEST(SaveRoundTripTest, MoneyComesBackWithTheFractionDropped) {
  const testing_support::TempFolder folder;
  {
    GameProcess first(folder.Path());
    WinAWave(first);
    game::Player::Instance->ChangeMoney(90.75f);
    first.Seconds(0.5f);
  }
  GameProcess restarted(folder.Path());
  EXPECT_EQ(restarted.store().GetInt(SaveKeys::normalCoinsKey), 90);
  EXPECT_FLOAT_EQ(game::Player::Instance->money, 90.0f);
}

TEST(SaveRoundTripTest, AFreshInstallLoadsDefaultsWithoutAnError) {
  const testing_support::TempFolder folder;
  const platform::LogCapture log;
  GameProcess fresh(folder.Path());
  EXPECT_EQ(Errors(log), 0);
  const platform::JsonRecord state = game::SaveStateReport::Capture();
  EXPECT_EQ(state["level"], 0);
  EXPECT_EQ(state["wave"], 0);
  EXPECT_EQ(state["mapLevel"], 0);
  EXPECT_EQ(state["bases"][0]["unlocked"], false) << "base 0 is unlocked when the first wave starts";
  EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "No save data found for base: 0"));
}

// Records this build cannot read are treated as absent, with a warning;
// a member that was not a finite number keeps its default.
TEST(SaveRoundTripTest, DamagedRecordsLoadAsAbsentWithAWarning) {
  const testing_support::TempFolder folder;
  {
    std::unique_ptr<platform::SqliteSettingsStore> store =
        platform::SqliteSettingsStore::Open(folder.Path() / "settings.db");
    store->SetString(SaveKeys::waveManagerKey, R"({"currentWaveIndex":3,"currentLevelIndex":null})");
    store->SetString(SaveKeys::BaseKey(0), "{\"baseId\":0,\"level\":");
    store->SetString(SaveKeys::BaseKey(1), R"({"baseId":1,"level":null,"unlocked":true,"occupied":true,"price":300,)"
                                           R"("currentSoldierType":10})");
    store->Close();
  }
  const platform::LogCapture log;
  GameProcess restarted(folder.Path());
  EXPECT_EQ(Errors(log), 0);
  EXPECT_TRUE(WarnedAbout(log, "Unreadable save data for base: 0: "));
  const platform::JsonRecord state = game::SaveStateReport::Capture();
  EXPECT_EQ(state["wave"], 3);
  EXPECT_EQ(state["mapLevel"], 0) << "the null member keeps its default";
  EXPECT_EQ(state["bases"][0]["unlocked"], false);
  EXPECT_EQ(state["bases"][1]["unlocked"], true);
  EXPECT_EQ(state["bases"][1]["level"], 1);
}

}  // namespace
