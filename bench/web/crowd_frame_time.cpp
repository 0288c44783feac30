// The frame time of the game's scene with a crowd of 1,000 zombies walking
// down a wide field (frame_bench's walking case), without drawing: built
// natively and for the browser, so the two can be held side by side on one
// machine (run.sh). Prints one line: zombies, those left in the field,
// frames, mean milliseconds.
#include <chrono>
#include <cstdio>
#include <string>

#include "bench/support/WideField.h"
#include "game/combat/RobotManager.h"
#include "game/economy/SaveKeys.h"
#include "game/flow/Battlefield.h"
#include "game/flow/GameData.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameScene.h"
#include "game/waves/EnemyRobotSpawner.h"
#include "platform/backends/headless/HeadlessClock.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/store/MemorySettingsStore.h"
#include "platform/store/Settings.h"

namespace {

constexpr int kZombies = 1000;
constexpr int kWarmFrames = 600;
constexpr int kMeasuredFrames = 600;

}  // namespace

int main(int argc, char** argv) {
  const std::string assets = argc > 1 ? argv[1] : game::GameData::DefaultFolder().string();
  const platform::Log::Sink quiet = platform::Log::SetSink({});
  platform::MemorySettingsStore store;
  platform::Settings::Use(&store);
  store.SetInt(game::SaveKeys::tutorialPlayedKey, 1);
  platform::Random::InitState(1);
  double milliseconds = 0.0;
  int walking = 0;
  {
    game::GameData data;
    platform::World world;
    std::string error;
    if (!game::GameScene::Start(world, data, assets, &error)) {
      std::fprintf(stderr, "crowd_frame_time: %s\n", error.c_str());
      return 1;
    }
    platform::HeadlessClock clock(world);
    clock.Seconds(game::GameScene::kSettleSeconds);
    game::Battlefield::Instance->Build(bench::WideField());
    game::GameManager::Instance->gameOver = false;
    game::EnemyRobotSpawner& spawner = *game::EnemyRobotSpawner::instance;
    for (int i = 0; i < kZombies; ++i) {
      const float x = platform::Random::Range(-54.0f, 54.0f);
      const float z = platform::Random::Range(100.0f, 390.0f);
      spawner.SpawnZombieRobot(i % 3 == 0 ? game::RobotKinds::ZombieType::Fast : game::RobotKinds::ZombieType::Basic,
                               1, {x, 0.0f, z});
    }
    clock.Frames(kWarmFrames);
    const auto start = std::chrono::steady_clock::now();
    clock.Frames(kMeasuredFrames);
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    milliseconds = spent.count() / kMeasuredFrames;
    walking = game::RobotManager::ZombiesInField(world.scene());
    world.scene().DestroyAll();
  }
  platform::Settings::Use(nullptr);
  platform::Log::SetSink(quiet);
  // The zombies still in the field at the end, so a run that lost some
  // (another build's data or navigation) shows it.
  std::printf("crowd_frame_time: %d zombies, %d in the field, %d frames, %.3f ms per frame\n", kZombies, walking,
              kMeasuredFrames, milliseconds);
  std::fflush(stdout);
  return 0;
}
