#include "app/Simulator.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "app/SimBot.h"
#include "game/combat/BaseWall.h"
#include "game/combat/Bullet.h"
#include "game/combat/BulletManager.h"
#include "game/combat/Robot.h"
#include "game/economy/SaveManager.h"
#include "game/flow/GameData.h"
#include "game/presentation/LoadingScreen.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameScene.h"
#include "game/flow/MapManager.h"
#include "game/waves/EnemyRobotSpawner.h"
#include "game/waves/WaveManager.h"
#include "game/waves/WaveProgressCounter.h"
#include "platform/backends/headless/HeadlessClock.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/store/DataFolder.h"
#include "platform/store/DataFolderLock.h"
#include "platform/store/Json.h"
#include "platform/store/MemorySettingsStore.h"
#include "platform/store/Settings.h"
#include "platform/store/SqliteSettingsStore.h"

namespace app {

namespace {

using Page = game::GameManager::PageState;

// A wave that neither falls nor clears in this much game time is reported
// as such rather than run for ever.
constexpr float kWaveTimeoutSeconds = 20.0f * 60.0f;

struct WaveResult {
  std::string outcome;
  double seconds = 0.0;
  int spawned = 0;
  int killed = 0;
  float wallHealth = 0.0f;
  int frames = 0;
  int shots = 0;
  int hits = 0;
  int coins = 0;
};

void LogToStderr(platform::LogLevel level, std::string_view text) {
  if (level == platform::LogLevel::Info) return;
  std::fprintf(stderr, "[%s] %.*s\n", level == platform::LogLevel::Error ? "error" : "warning",
               static_cast<int>(text.size()), text.data());
}

void Print(const platform::JsonRecord& record) { std::printf("%s\n", platform::ToCompactJson(record).c_str()); }

class WaveRunner {
 public:
  WaveRunner(platform::World& world, SimBot* bot) : clock_(world), bot_(bot) {
    spawnToken_ = game::EnemyRobotSpawner::OnZombieSpawned.Subscribe([this](game::Robot*) { ++spawned_; });
    shotToken_ = game::BulletManager::OnShot.Subscribe([this] { ++shots_; });
    hitToken_ = game::Bullet::OnHit.Subscribe([this] { ++hits_; });
    endToken_ = game::GameManager::OnLevelEnd.Subscribe([this] {
      if (endTime_ < 0.0) endTime_ = platform::Time::timeAsDouble();
    });
  }
  ~WaveRunner() {
    game::EnemyRobotSpawner::OnZombieSpawned.Unsubscribe(spawnToken_);
    game::BulletManager::OnShot.Unsubscribe(shotToken_);
    game::Bullet::OnHit.Unsubscribe(hitToken_);
    game::GameManager::OnLevelEnd.Unsubscribe(endToken_);
  }
  WaveRunner(const WaveRunner&) = delete;
  WaveRunner& operator=(const WaveRunner&) = delete;

  WaveResult Play() {
    game::GameManager& gameManager = *game::GameManager::Instance;
    spawned_ = shots_ = hits_ = 0;
    endTime_ = -1.0;
    const double start = platform::Time::timeAsDouble();
    const int startFrame = platform::Time::frameCount();
    game::WaveManager::Instance->StartWave();
    while (gameManager.currentPageState != Page::LevelWin && gameManager.currentPageState != Page::GameOver &&
           platform::Time::timeAsDouble() - start < kWaveTimeoutSeconds) {
      if (bot_) bot_->Step();
      clock_.Frames(1);
    }

    WaveResult result;
    result.outcome = gameManager.currentPageState == Page::LevelWin   ? "won"
                     : gameManager.currentPageState == Page::GameOver ? "lost"
                                                                      : "timeout";
    result.seconds = (endTime_ >= 0.0 ? endTime_ : platform::Time::timeAsDouble()) - start;
    result.spawned = spawned_;
    result.killed = game::WaveProgressCounter::Instance
                        ? static_cast<int>(game::WaveProgressCounter::Instance->currentAmount)
                        : 0;
    const game::BaseWall* wall = game::BaseWall::Instance;
    result.wallHealth = wall ? (wall->currentHealth > 0.0f ? wall->currentHealth : 0.0f) : 0.0f;
    result.frames = platform::Time::frameCount() - startFrame;
    result.shots = shots_;
    result.hits = hits_;
    result.coins = gameManager.currentLevelCoins;

    // Collect and go on, as the level-end panel does, and let the next
    // attempt be prepared (two frame ends).
    gameManager.NextLevel();
    clock_.Frames(3);
    return result;
  }

 private:
  platform::HeadlessClock clock_;
  SimBot* bot_;
  platform::EventToken spawnToken_;
  platform::EventToken shotToken_;
  platform::EventToken hitToken_;
  platform::EventToken endToken_;
  int spawned_ = 0;
  int shots_ = 0;
  int hits_ = 0;
  double endTime_ = -1.0;
};

std::unique_ptr<platform::SettingsStore> OpenStore(const SimOptions& options) {
  if (options.dataDir.empty()) return std::make_unique<platform::MemorySettingsStore>();
  platform::DataFolder::Set(options.dataDir);
  platform::DataFolder::Ensure(options.dataDir);
  return platform::SqliteSettingsStore::Open(platform::DataFolder::SettingsFile());
}

int Simulate(const SimOptions& options) {
  game::GameData data;  // outlives the world, whose templates read it
  platform::World world;
  std::string error;
  const std::filesystem::path assets = options.assets.empty() ? game::GameData::DefaultFolder() : options.assets;
  if (!data.Load(world.scene(), assets, &error)) {
    std::fprintf(stderr, "lanehold sim: %s\n", error.c_str());
    return 1;
  }
  const int levelCount = static_cast<int>(data.levels().levels().size());
  if (options.level >= levelCount) {
    std::fprintf(stderr, "lanehold sim: --level %d is past the last map level (%d)\n", options.level, levelCount - 1);
    return 2;
  }
  platform::InputSystem::Of(world);
  game::GameScene::Register(world, data);
  world.LoadScene(game::GameScene::kIndex);
  // The stored progress is restored and the loading screen gone first, so
  // the waves played here save over it like a player's would; the options
  // then choose the wave.
  platform::HeadlessClock(world).Seconds(game::SaveManager::kLoadDelay + game::LoadingScreen::kFadeSeconds + 0.05f);

  game::WaveManager& waves = *game::WaveManager::Instance;
  waves.currentLevelIndex = options.level;
  waves.currentWaveIndex = options.wave;
  game::MapManager::Instance->SpawnLevel();

  const auto wallStart = std::chrono::steady_clock::now();
  std::optional<SimBot> bot;
  if (options.player == SimOptions::Player::Bot) bot.emplace(platform::InputSystem::Of(world));
  WaveRunner runner(world, bot ? &*bot : nullptr);
  int won = 0;
  int lost = 0;
  int frames = 0;
  int shots = 0;
  int hits = 0;
  int coins = 0;
  double gameSeconds = 0.0;
  for (int n = 0; n < options.waves; ++n) {
    const int level = waves.currentLevelIndex;
    const int wave = waves.currentWaveIndex;
    const WaveResult result = runner.Play();
    won += result.outcome == "won";
    lost += result.outcome == "lost";
    frames += result.frames;
    gameSeconds += result.seconds;
    shots += result.shots;
    hits += result.hits;
    coins += result.coins;
    platform::JsonRecord line;
    line["level"] = level;
    line["wave"] = wave;
    line["outcome"] = result.outcome;
    line["duration"] = static_cast<float>(result.seconds);
    line["spawned"] = result.spawned;
    line["killed"] = result.killed;
    line["wallHealth"] = result.wallHealth;
    line["frames"] = result.frames;
    line["shots"] = result.shots;
    line["hits"] = result.hits;
    line["coins"] = result.coins;
    Print(line);
  }
  const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - wallStart;

  platform::JsonRecord total;
  total["waves"] = options.waves;
  total["won"] = won;
  total["lost"] = lost;
  total["frames"] = frames;
  total["shots"] = shots;
  total["hits"] = hits;
  total["coins"] = coins;
  total["gameSeconds"] = static_cast<float>(gameSeconds);
  total["wallSeconds"] = static_cast<float>(wall.count());
  platform::JsonRecord summary;
  summary["total"] = total;
  Print(summary);
  world.Quit();
  return 0;
}

}  // namespace

int RunSimulation(const SimOptions& options) {
  const platform::Log::Sink previous = platform::Log::SetSink(&LogToStderr);
  std::unique_ptr<platform::DataFolderLock> lock;
  if (!options.dataDir.empty()) {
    std::string error;
    platform::DataFolder::Ensure(options.dataDir);
    lock = platform::DataFolderLock::Take(options.dataDir, &error);
    if (!lock) {
      std::fprintf(stderr, "lanehold sim: %s\n", error.c_str());
      platform::Log::SetSink(previous);
      return 3;
    }
  }
  const std::unique_ptr<platform::SettingsStore> store = OpenStore(options);
  platform::Settings::Use(store.get());
  platform::Random::InitState(options.seed);
  const int result = Simulate(options);
  store->Save();
  platform::Settings::Use(nullptr);
  platform::Log::SetSink(previous);
  return result;
}

}  // namespace app
