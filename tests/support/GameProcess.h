#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "game/economy/SaveKeys.h"
#include "game/flow/GameData.h"
#include "game/flow/GameScene.h"
#include "platform/backends/headless/HeadlessClock.h"
#include "platform/core/World.h"
#include "platform/store/DataFolder.h"
#include "platform/store/Settings.h"
#include "platform/store/SqliteSettingsStore.h"

namespace testing_support {

// One run of the game as the app makes it: the data folder, its settings
// file, the game scene settled past the load, and on the way out the quit
// and the store closed. Restart tests make one after another on a folder.
class GameProcess {
 public:
  // A player past the first-run guide, unless the run is to be a first one.
  enum class FirstRunGuide { Seen, AsStored };

  explicit GameProcess(const std::filesystem::path& folder, FirstRunGuide guide = FirstRunGuide::Seen)
      : store_(platform::SqliteSettingsStore::Open(folder / platform::DataFolder::kSettingsFileName)) {
    platform::DataFolder::Set(folder);
    platform::Settings::Use(store_.get());
    if (guide == FirstRunGuide::Seen) store_->SetInt(game::SaveKeys::tutorialPlayedKey, 1);
    store_->SetInt(game::SaveKeys::consentKey, 1);
    std::string error;
    EXPECT_TRUE(data_.Load(world_.scene(), game::GameData::DefaultFolder(), &error)) << error;
    game::GameScene::Register(world_, data_);
    world_.LoadScene(game::GameScene::kIndex);
    clock_.Seconds(game::GameScene::kSettleSeconds);
  }
  ~GameProcess() {
    world_.Quit();
    world_.scene().DestroyAll();
    store_->Close();
    platform::Settings::Use(nullptr);
    platform::DataFolder::Set({});
  }
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  void Seconds(float seconds) { clock_.Seconds(seconds); }
  void Frames(int frames) { clock_.Frames(frames); }
  platform::SettingsStore& store() { return *store_; }
  platform::Scene& scene() { return world_.scene(); }

 private:
  std::unique_ptr<platform::SqliteSettingsStore> store_;
  game::GameData data_;  // outlives the world, whose templates read it
  platform::World world_;
  platform::HeadlessClock clock_{world_};
};

}  // namespace testing_support
