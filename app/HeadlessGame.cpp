#include "app/HeadlessGame.h"

#include <cstdio>
#include <memory>

#include "game/economy/Player.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameScene.h"
#include "game/flow/MainMenuManager.h"
#include "platform/backends/headless/HeadlessClock.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/store/DataFolder.h"
#include "platform/store/Settings.h"
#include "platform/store/SqliteSettingsStore.h"

namespace app {

namespace {

const char* LevelName(platform::LogLevel level) {
  switch (level) {
    case platform::LogLevel::Info: return "info";
    case platform::LogLevel::Warning: return "warning";
    case platform::LogLevel::Error: return "error";
  }
  return "log";
}

void PrintToStdout(platform::LogLevel level, std::string_view text) {
  std::printf("[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
}

}  // namespace

int RunHeadless(const AppOptions& options) {
  const platform::Log::Sink previousSink = platform::Log::SetSink(&PrintToStdout);
  if (!options.dataDir.empty()) platform::DataFolder::Set(options.dataDir);
  platform::DataFolder::Ensure(platform::DataFolder::Path());
  const std::unique_ptr<platform::SqliteSettingsStore> store =
      platform::SqliteSettingsStore::Open(platform::DataFolder::SettingsFile());
  platform::Settings::Use(store.get());
  platform::Random::InitState(options.seed);

  {
    platform::World world;
    game::GameScene::Register(world);
    world.LoadScene(game::GameScene::kIndex);
    platform::HeadlessClock(world).Frames(options.frames);

    const game::GameManager* gameManager = game::GameManager::Instance;
    const game::MainMenuManager* menu = game::MainMenuManager::Instance;
    platform::Log::Info("Ran {0} frames: page {1}, menu page {2}, level {3}, money {4}", options.frames,
                        gameManager ? static_cast<int>(gameManager->currentPageState) : -1,
                        menu ? static_cast<int>(menu->currentPage) : -1, game::Player::GetLevels() + 1,
                        game::Player::Instance ? game::Player::Instance->money : 0.0f);
    world.Quit();
  }

  store->Close();
  platform::Settings::Use(nullptr);
  platform::Log::SetSink(previousSink);
  return 0;
}

}  // namespace app
