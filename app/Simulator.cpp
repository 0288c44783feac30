#include "app/Simulator.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AppSession.h"
#include "app/SimBot.h"
#include "app/SimShopper.h"
#include "app/StateTrace.h"
#include "game/bases/BaseBarricada.h"
#include "game/combat/BaseWall.h"
#include "game/combat/Bullet.h"
#include "game/combat/BulletManager.h"
#include "game/combat/Robot.h"
#include "game/combat/RobotManager.h"
#include "game/combat/ScreenShake.h"
#include "game/economy/CoinsCounter.h"
#include "game/economy/Player.h"
#include "game/flow/SaveStateReport.h"
#include "game/flow/GameData.h"
#include "game/flow/GameManager.h"
#include "game/economy/SaveKeys.h"
#include "game/flow/GameScene.h"
#include "game/flow/LevelEndScreen.h"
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
#include "platform/nav/NavigationSystem.h"
#include "platform/services/AnalyticsLog.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/Consent.h"
#include "platform/services/ServiceSettings.h"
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
  // At a loss: the zombies still standing, and how many of them every
  // soldier had given up on as already shot dead.
  int alive = 0;
  int doomed = 0;
  double cpuSeconds = 0.0;
};

// Processor time per frame over waves [first, last), in microseconds. Not
// wall time: on a busy machine that measures the other programs too.
double MicrosPerFrame(const std::vector<WaveResult>& results, std::size_t first, std::size_t last) {
  double seconds = 0.0;
  int frames = 0;
  for (std::size_t i = first; i < last; ++i) {
    seconds += results[i].cpuSeconds;
    frames += results[i].frames;
  }
  return frames > 0 ? seconds * 1e6 / frames : 0.0;
}

void LogToStderr(platform::LogLevel level, std::string_view text) {
  if (level == platform::LogLevel::Info) return;
  std::fprintf(stderr, "[%s] %.*s\n", level == platform::LogLevel::Error ? "error" : "warning",
               static_cast<int>(text.size()), text.data());
}

void Print(const platform::JsonRecord& record) { std::printf("%s\n", platform::ToCompactJson(record).c_str()); }

class WaveRunner {
 public:
  WaveRunner(platform::World& world, SimBot* bot) : clock_(world), bot_(bot) {
    onSpawned_ = game::EnemyRobotSpawner::OnZombieSpawned.Listen([this](game::Robot*) { ++spawned_; });
    onShot_ = game::BulletManager::OnShot.Listen([this] { ++shots_; });
    onHit_ = game::Bullet::OnHit.Listen([this] { ++hits_; });
    onEnd_ = game::GameManager::OnLevelEnd.Listen([this] {
      if (endTime_ >= 0.0) return;
      endTime_ = platform::Time::timeAsDouble();
      CountStanding();
    });
  }
  WaveRunner(const WaveRunner&) = delete;
  WaveRunner& operator=(const WaveRunner&) = delete;

  WaveResult Play() {
    game::GameManager& gameManager = *game::GameManager::Instance;
    spawned_ = shots_ = hits_ = alive_ = doomed_ = 0;
    endTime_ = -1.0;
    const double start = platform::Time::timeAsDouble();
    const int startFrame = platform::Time::frameCount();
    const std::clock_t cpuStart = std::clock();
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
    result.cpuSeconds = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    result.shots = shots_;
    result.hits = hits_;
    result.coins = game::CoinsCounter::Instance ? game::CoinsCounter::Instance->currentLevelAmount : 0;
    result.alive = alive_;
    result.doomed = doomed_;

    // Collect on the level-end screen, as a player does; it goes on half a
    // second later, and the next attempt is prepared two frame ends after.
    if (game::LevelEndScreen* screen = game::LevelEndScreen::Instance; screen && screen->isActiveAndEnabled()) {
      screen->CollectCoins();
      clock_.Seconds(game::LevelEndScreen::kNextLevelDelay);
    } else {
      gameManager.NextLevel();
    }
    clock_.Frames(3);
    // After a map level's last wave the map walks to the next tile first.
    while (game::MapManager::Instance && game::MapManager::Instance->movingOn()) clock_.Frames(1);
    return result;
  }

 private:
  // The zombies standing as the wave is decided (they leave the registry
  // soon after), and those every soldier had given up on as shot dead.
  void CountStanding() {
    if (!game::RobotManager::Instance) return;
    for (const game::Robot* zombie : game::RobotManager::Instance->enemyRobots) {
      if (zombie->isDeath || !zombie->gameObject().activeInHierarchy()) continue;
      ++alive_;
      doomed_ += zombie->preDeath ? 1 : 0;
    }
  }

  platform::HeadlessClock clock_;
  SimBot* bot_;
  platform::Subscription onSpawned_;
  platform::Subscription onShot_;
  platform::Subscription onHit_;
  platform::Subscription onEnd_;
  int spawned_ = 0;
  int shots_ = 0;
  int hits_ = 0;
  int alive_ = 0;
  int doomed_ = 0;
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
  platform::InputSystem::Of(world);
  // The simulator plays waves as a player who has seen the first-run guide.
  platform::Settings::Store().SetInt(game::SaveKeys::tutorialPlayedKey, 1);
  std::string error;
  if (!game::GameScene::Start(world, data, options.assets, &error)) {
    std::fprintf(stderr, "lanehold sim: %s\n", error.c_str());
    return 1;
  }
  // The view's shake on wall hits is a look the scripted player cannot see:
  // it aims a drag through the camera of one frame and the game lands it
  // through the next, so a shaking view would scatter its drops. It plays
  // with the shake off, as a player with reduced motion does.
  if (game::ScreenShake::Instance) game::ScreenShake::Instance->SetEnabled(false);
  const int levelCount = static_cast<int>(data.levels().levels().size());
  if (options.level >= levelCount) {
    std::fprintf(stderr, "lanehold sim: --level %d is past the last map level (%d)\n", options.level, levelCount - 1);
    return 2;
  }
  // One past the authored waves is where a won last wave leaves the level:
  // its next win moves the map on.
  const int lastWave = static_cast<int>(data.levels().levels()[static_cast<std::size_t>(options.level)].waves.Entries.size());
  if (options.wave > lastWave) {
    std::fprintf(stderr, "lanehold sim: --wave %d is past the last wave of map level %d (%d)\n", options.wave,
                 options.level, lastWave);
    return 2;
  }
  // The stored progress is restored and the loading screen gone first, so
  // the waves played here save over it like a player's would; the options
  // then choose the wave.
  platform::HeadlessClock(world).Seconds(game::GameScene::kSettleSeconds);
  if (!options.traceStates.empty() && !world.AddSystem<StateTrace>(options.traceStates).ok()) {
    std::fprintf(stderr, "lanehold sim: cannot write %s\n", options.traceStates.string().c_str());
    return 2;
  }

  game::WaveManager& waves = *game::WaveManager::Instance;
  waves.currentLevelIndex = options.level;
  waves.currentWaveIndex = options.wave;
  game::MapManager::Instance->SpawnLevel();

  const auto wallStart = std::chrono::steady_clock::now();
  platform::InputSystem& input = platform::InputSystem::Of(world);
  std::optional<SimBot> bot;
  if (options.player != SimOptions::Player::None) bot.emplace(input);
  std::optional<SimShopper> shopper;
  if (options.player == SimOptions::Player::Greedy) shopper.emplace(world, input, data.stats());
  WaveRunner runner(world, bot ? &*bot : nullptr);
  int won = 0;
  int lost = 0;
  int frames = 0;
  int shots = 0;
  int hits = 0;
  int coins = 0;
  double gameSeconds = 0.0;
  int barricadeLevel = 0;
  std::vector<WaveResult> results;
  for (int n = 0; n < options.waves; ++n) {
    const float spentBefore = shopper ? shopper->moneySpent() : 0.0f;
    const int bought = shopper ? shopper->Shop() : 0;
    const float spent = shopper ? shopper->moneySpent() - spentBefore : 0.0f;
    const int level = waves.currentLevelIndex;
    const int wave = waves.currentWaveIndex;
    // As the wave meets it: a cleared map level resets it afterwards.
    barricadeLevel = game::BaseBarricada::Instance ? game::BaseBarricada::Instance->currentLevel : 0;
    const WaveResult& result = results.emplace_back(runner.Play());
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
    if (result.outcome == "lost") {
      line["alive"] = result.alive;
      line["doomed"] = result.doomed;
    }
    // Bought before the wave; the wallet after its coins were collected.
    line["bought"] = bought;
    line["spent"] = spent;
    line["barricade"] = barricadeLevel;
    line["money"] = game::Player::Instance ? game::Player::Instance->money : 0.0f;
    // What the scene holds after the wave: flat over a long session.
    line["objects"] = world.scene().ObjectCount();
    line["navAgents"] = platform::NavigationSystem::Of(world).agentCount();
    Print(line);
    if (options.untilLevel && waves.currentLevelIndex >= *options.untilLevel) break;
  }
  const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - wallStart;

  platform::JsonRecord total;
  total["waves"] = static_cast<int>(results.size());
  total["won"] = won;
  total["lost"] = lost;
  total["frames"] = frames;
  total["shots"] = shots;
  total["hits"] = hits;
  total["coins"] = coins;
  // What the shopper bought between the waves, and the barricade's level in
  // the last wave played.
  total["purchases"] = shopper ? shopper->purchases() : 0;
  total["moneySpent"] = shopper ? shopper->moneySpent() : 0.0f;
  total["robotKinds"] = shopper ? shopper->robotKinds() : 0;
  total["barricadeLevel"] = barricadeLevel;
  total["gameSeconds"] = static_cast<float>(gameSeconds);
  total["wallSeconds"] = static_cast<float>(wall.count());
  // Frame cost early and late in the session: the first and the last tenth
  // of the waves (at least one each).
  const std::size_t tenth = std::max<std::size_t>(results.size() / 10, 1);
  total["cpuUsPerFrameFirst"] = static_cast<float>(MicrosPerFrame(results, 0, tenth));
  total["cpuUsPerFrameLast"] = static_cast<float>(MicrosPerFrame(results, results.size() - tenth, results.size()));
  // Where the session ended: map level and wave, money, bases, barricade.
  total["state"] = game::SaveStateReport::Capture();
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
    platform::DataFolderLock::Refusal refusal = platform::DataFolderLock::Refusal::Other;
    lock = platform::DataFolderLock::Take(options.dataDir, &error, &refusal);
    if (!lock) {
      std::fprintf(stderr, "lanehold sim: %s\n", error.c_str());
      platform::Log::SetSink(previous);
      return refusal == platform::DataFolderLock::Refusal::Unwritable ? AppSession::kFolderUnwritableExitCode
                                                                      : AppSession::kFolderInUseExitCode;
    }
  }
  const std::unique_ptr<platform::SettingsStore> store = OpenStore(options);
  platform::Settings::Use(store.get());
  platform::Random::InitState(options.seed);
  // No service address is installed, so nothing is uploaded from a run.
  platform::ServiceSettings::Install({});
  platform::Consent::Settle(options.consentGranted);
  std::unique_ptr<platform::AnalyticsLog> analytics;
  if (!options.dataDir.empty()) analytics = std::make_unique<platform::AnalyticsLog>(options.dataDir);
  platform::AnalyticsService::Install(analytics.get());
  const int result = Simulate(options);
  platform::AnalyticsService::Install(nullptr);
  store->Save();
  platform::Settings::Use(nullptr);
  platform::Log::SetSink(previous);
  return result;
}

}  // namespace app
