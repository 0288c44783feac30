// One whole game frame with a crowd of zombies walking down a wide field:
// the frame loop, the navigation crowd, the lane strips, the registry and the
// animators, on the game's real scene and data. Reports time and heap
// allocations per frame in steady state.
#include <benchmark/benchmark.h>

#include <string>

#include "AllocationCounter.h"
#include "game/flow/Battlefield.h"
#include "game/flow/GameData.h"
#include "game/flow/GameScene.h"
#include "game/waves/EnemyRobotSpawner.h"
#include "game/waves/LevelLayout.h"
#include "platform/backends/headless/HeadlessClock.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/store/MemorySettingsStore.h"
#include "platform/store/Settings.h"

namespace {

using ZombieType = game::RobotKinds::ZombieType;

// A field wide and long enough that the crowd walks for the whole run
// without reaching the wall.
game::LevelLayout WideField() {
  game::LevelLayout layout;
  layout.ground = {-60.0f, 60.0f, -8.0f, 400.0f};
  layout.leftBorder = {-55.0f, 0.0f, 100.0f};
  layout.rightBorder = {55.0f, 0.0f, 390.0f};
  layout.wallPosition = {0.0f, 0.0f, 0.0f};
  layout.wallSize = {100.0f, 1.5f, 0.8f};
  layout.baseSize = {1.2f, 0.8f, 1.2f};
  layout.basePositions = {{0.0f, 0.0f, -4.0f}};
  return layout;
}

void BM_FrameWithWalkingZombies(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const platform::Log::Sink quiet = platform::Log::SetSink({});
  platform::MemorySettingsStore store;
  platform::Settings::Use(&store);
  platform::Random::InitState(1);
  {
    game::GameData data;
    platform::World world;
    std::string error;
    if (!data.Load(world.scene(), game::GameData::DefaultFolder(), &error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    game::GameScene::Register(world, data);
    world.LoadScene(game::GameScene::kIndex);
    platform::HeadlessClock clock(world);
    clock.Frames(2);
    game::Battlefield::Instance->Build(WideField());

    game::EnemyRobotSpawner& spawner = *game::EnemyRobotSpawner::instance;
    for (int i = 0; i < count; ++i) {
      const float x = platform::Random::Range(-54.0f, 54.0f);
      const float z = platform::Random::Range(100.0f, 390.0f);
      spawner.SpawnZombieRobot(i % 3 == 0 ? ZombieType::Fast : ZombieType::Basic, 1, {x, 0.0f, z});
    }
    clock.Frames(120);  // joined the crowd, walking, every pool and queue at its working size

    const std::uint64_t before = bench::Allocations();
    for (auto _ : state) clock.Frames(1);
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(bench::Allocations() - before),
                                                        benchmark::Counter::kAvgIterations);
    state.counters["zombies"] = count;
    world.scene().DestroyAll();
  }
  platform::Settings::Use(nullptr);
  platform::Log::SetSink(quiet);
}
BENCHMARK(BM_FrameWithWalkingZombies)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
