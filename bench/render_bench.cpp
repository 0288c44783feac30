// What drawing one frame costs: GlRenderer::Render on the game's real scene
// and data, level 1's field seen from the game camera, with a crowd of
// zombies of every kind spread over the part of the field that camera shows.
// Only the draw is timed (Render, then glFinish so the GL's work is in the
// figure), not the rest of the frame. Needs a display with OpenGL 3.3; under
// Xvfb use software GL:
//
//   xvfb-run -a -s "-screen 0 1080x1920x24" env LIBGL_ALWAYS_SOFTWARE=1 build/release/bench/render_bench
//
// Time is wall time per frame and CPU the benchmark thread's; the counter
// process_cpu_ms also holds the driver's own threads, which is where a
// software rasterizer does its work.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <ctime>
#include <memory>
#include <string>

#include "AllocationCounter.h"
#include "app/SimBot.h"
#include "game/combat/RobotTypes.h"
#include "game/flow/Battlefield.h"
#include "game/flow/GameData.h"
#include "game/flow/GameManager.h"
#include "game/economy/SaveKeys.h"
#include "game/flow/GameScene.h"
#include "game/flow/LevelEndScreen.h"
#include "game/flow/MapManager.h"
#include "game/waves/EnemyRobotSpawner.h"
#include "game/waves/LevelLayout.h"
#include "game/waves/WaveManager.h"
#include "platform/backends/headless/HeadlessClock.h"
#include "platform/backends/sdl/Gl.h"
#include "platform/backends/sdl/GlMeshSavings.h"
#include "platform/backends/sdl/GlRenderer.h"
#include "platform/backends/sdl/SdlEventPump.h"
#include "platform/backends/sdl/SdlWindow.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderQuality.h"
#include "platform/render/Renderer.h"
#include "platform/store/MemorySettingsStore.h"
#include "platform/store/Settings.h"

namespace {

using ZombieType = game::RobotKinds::ZombieType;

constexpr int kZombieKinds = 9;
// A zombie's head, so the whole figure is on the screen, not just its feet.
constexpr float kFigureHeight = 2.0f;
// Keeps figures off the very edge of the screen.
constexpr float kViewportMargin = 0.05f;
// Enough frames for the mesh cache, the pools and the animators to settle;
// few enough that the crowd is still where it was put.
constexpr int kWarmUpFrames = 20;

bool InView(const platform::Camera& camera, platform::Vector3 point) {
  const platform::Vector3 viewport = camera.WorldToViewportPoint(point);
  return viewport.z > camera.nearClipPlane && viewport.x > kViewportMargin && viewport.x < 1.0f - kViewportMargin &&
         viewport.y > kViewportMargin && viewport.y < 1.0f - kViewportMargin;
}

// Random spots in front of the wall whose feet and head the camera sees.
platform::Vector3 VisibleSpot(const platform::Camera& camera, const game::LevelLayout& layout) {
  const game::LevelLayout::Ground& ground = layout.ground;
  const float nearZ = layout.wallPosition.z + layout.wallSize.z + 0.5f;
  for (;;) {
    const platform::Vector3 spot{platform::Random::Range(ground.minX + 0.5f, ground.maxX - 0.5f), 0.0f,
                                 platform::Random::Range(nearZ, ground.maxZ - 0.5f)};
    if (InView(camera, spot) && InView(camera, spot + platform::Vector3{0.0f, kFigureHeight, 0.0f})) return spot;
  }
}

// Random spots anywhere on the level's ground, most of it out of the
// camera's view as in a long level: the spawn field runs far up the lanes.
platform::Vector3 AnySpot(const game::LevelLayout& layout) {
  const game::LevelLayout::Ground& ground = layout.ground;
  return {platform::Random::Range(ground.minX, ground.maxX), 0.0f,
          platform::Random::Range(layout.wallPosition.z + layout.wallSize.z + 0.5f, ground.maxZ)};
}

double ProcessCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

int VisibleRenderers(platform::World& world) {
  int count = 0;
  world.scene().ForEachBehaviour([&count](platform::Behaviour& behaviour) {
    if (dynamic_cast<platform::Renderer*>(&behaviour) && behaviour.isActiveAndEnabled()) ++count;
  });
  return count;
}

// The mesh pass's vertex savings with the bits of `off` turned off, so the
// plain path is measured beside the game's in one run.
platform::GlMeshSavings SavingsWithout(std::int64_t off) {
  platform::GlMeshSavings savings;
  savings.weld = (off & 1) == 0;
  savings.cullShadowBacks = (off & 2) == 0;
  savings.cullOffScreen = (off & 4) == 0;
  return savings;
}

void MeasureRender(benchmark::State& state, platform::SdlWindow& window, int zombies, bool anywhere, int quality,
                   platform::GlMeshSavings savings) {
  platform::SdlEventPump(window).SyncScreenSize();
  game::GameData data;  // outlives the world, whose templates read it
  platform::World world;
  platform::GlRenderer& renderer = world.AddSystem<platform::GlRenderer>(world, LANEHOLD_FONT_PATH, savings);
  if (!renderer.ok()) {
    state.SkipWithError(("no usable OpenGL: " + renderer.error()).c_str());
    return;
  }
  std::string error;
  if (!game::GameScene::Start(world, data, game::GameData::DefaultFolder(), &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  platform::HeadlessClock clock(world);
  clock.Seconds(game::GameScene::kSettleSeconds);
  const game::LevelLayout& layout = data.levels().levels().front().layout;
  game::Battlefield::Instance->Build(layout);
  game::GameManager::Instance->gameOver = false;  // a level is being played

  const platform::Camera* camera = platform::Camera::main();
  if (!camera) {
    state.SkipWithError("the game scene has no main camera");
    return;
  }
  game::EnemyRobotSpawner& spawner = *game::EnemyRobotSpawner::instance;
  for (int i = 0; i < zombies; ++i) {
    const platform::Vector3 spot = anywhere ? AnySpot(layout) : VisibleSpot(*camera, layout);
    spawner.SpawnZombieRobot(static_cast<ZombieType>(i % kZombieKinds), 1, spot);
  }
  clock.Frames(kWarmUpFrames);
  // The game sets its own level while it starts.
  platform::QualitySettings::SetLevel(quality);

  const std::uint64_t allocationsBefore = bench::Allocations();
  const double cpuBefore = ProcessCpuSeconds();
  for (auto _ : state) {
    renderer.Render();
    glFinish();
  }
  const double processCpu = ProcessCpuSeconds() - cpuBefore;
  const auto perFrame = benchmark::Counter::kAvgIterations;
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(bench::Allocations() - allocationsBefore), perFrame);
  state.counters["process_cpu_ms"] = benchmark::Counter(processCpu * 1e3, perFrame);
  state.counters["renderers"] = VisibleRenderers(world);
  state.counters["mesh_draw_calls"] = renderer.meshDrawCalls();
  world.scene().DestroyAll();
}

// Opens a window for `measure` with the game's settings and quiet log, or
// skips the case where there is no display.
template <typename Measure>
void WithWindow(benchmark::State& state, int width, Measure&& measure) {
  const platform::Log::Sink quiet = platform::Log::SetSink({});
  platform::MemorySettingsStore store;
  platform::Settings::Use(&store);
  // Measured on the plain game, past the first-run guide.
  store.SetInt(game::SaveKeys::tutorialPlayedKey, 1);
  platform::Random::InitState(1);
  platform::SdlWindow::Settings settings;
  settings.title = "Lanehold render bench";
  settings.width = width;
  settings.height = settings.width * 16 / 9;
  settings.vsync = false;
  std::string error;
  if (const std::unique_ptr<platform::SdlWindow> window = platform::SdlWindow::Open(settings, &error)) {
    measure(*window);
  } else {
    state.SkipWithError(("no display or OpenGL 3.3 (run under xvfb-run): " + error).c_str());
  }
  platform::Settings::Use(nullptr);
  platform::Log::SetSink(quiet);
}

// Arguments: zombies, window width (the height makes it 9:16), the quality
// level (QualitySettings::kLevels; Balanced when not given), which of the
// mesh pass's vertex savings to leave out (SavingsWithout; 0 for the game's
// renderer), and 1 to spread the zombies over the whole ground instead of
// the part in view.
void BM_RenderFrame(benchmark::State& state) {
  const int quality = state.range(2) >= 0 ? static_cast<int>(state.range(2)) : platform::QualitySettings::kDefaultLevel;
  WithWindow(state, static_cast<int>(state.range(1)), [&](platform::SdlWindow& window) {
    MeasureRender(state, window, static_cast<int>(state.range(0)), state.range(4) != 0, quality,
                  SavingsWithout(state.range(3)));
  });
  platform::QualitySettings::SetLevel(platform::QualitySettings::kDefaultLevel);
}
BENCHMARK(BM_RenderFrame)
    ->ArgNames({"zombies", "width", "quality", "off", "anywhere"})
    ->ArgsProduct({{0, 50, 200, 1000}, {540, 1080}, {-1}, {0}, {0}})
    ->Unit(benchmark::kMillisecond);
// The settings panel's two graphics levels side by side: 0 Performant, 1 Balanced.
BENCHMARK(BM_RenderFrame)
    ->ArgNames({"zombies", "width", "quality", "off", "anywhere"})
    ->ArgsProduct({{50, 200, 1000}, {540}, {0, 1}, {0}, {0}})
    ->Unit(benchmark::kMillisecond);
// The vertex savings left out one at a time, and all of them (the renderer
// as it was before them), beside the game's renderer above.
BENCHMARK(BM_RenderFrame)
    ->ArgNames({"zombies", "width", "quality", "off", "anywhere"})
    ->ArgsProduct({{0, 200, 1000}, {540}, {-1}, {1, 2, 7}, {0}})
    ->Unit(benchmark::kMillisecond);
// A thousand zombies over the whole ground, most out of view, with and
// without leaving out what no camera shows.
BENCHMARK(BM_RenderFrame)
    ->ArgNames({"zombies", "width", "quality", "off", "anywhere"})
    ->ArgsProduct({{1000}, {540}, {-1}, {0, 4}, {1}})
    ->Unit(benchmark::kMillisecond);

// Plays attempt after attempt as a person would: a wave started from the
// main menu, soldiers dragged out of their bases through the pointer (the
// simulator's player), the level-end screen's coins collected, and the next
// attempt prepared. Counts how the attempts ended.
class AttemptLoop {
 public:
  explicit AttemptLoop(platform::World& world) : clock_(world), player_(platform::InputSystem::Of(world)) {}

  void Frame() {
    const game::GameManager& manager = *game::GameManager::Instance;
    // Each page is left once it has settled, as a player reads it first.
    if (manager.gameOver && ++pageFrames_ >= kPageFrames) {
      pageFrames_ = 0;
      LeavePage(manager);
    }
    player_.Step();
    clock_.Frames(1);
  }

  int attempts = 0;
  int won = 0;
  int lost = 0;

 private:
  static constexpr int kPageFrames = 120;

  void LeavePage(const game::GameManager& manager) {
    using Page = game::GameManager::PageState;
    if (game::MapManager::Instance && game::MapManager::Instance->movingOn()) return;
    if (manager.MainMenuCanvas && manager.MainMenuCanvas->activeInHierarchy()) {
      game::WaveManager::Instance->StartWave();
      ++attempts;
      counted_ = false;
      return;
    }
    if (!counted_) {
      won += manager.currentPageState == Page::LevelWin;
      lost += manager.currentPageState == Page::GameOver;
      counted_ = true;
    }
    if (game::LevelEndScreen* screen = game::LevelEndScreen::Instance; screen && screen->isActiveAndEnabled()) {
      screen->CollectCoins();
    } else {
      game::GameManager::Instance->NextLevel();
    }
  }

  platform::HeadlessClock clock_;
  app::SimBot player_;
  int pageFrames_ = 0;
  bool counted_ = true;
};

// Whole frames, simulated and drawn, over ten minutes of play (36,000
// frames) of many attempts (AttemptLoop): waves won and lost, with shots,
// kills, coins and the level-end pages in the counted frames. Counts the
// heap allocations of every frame after the first minute, in a small window
// so the run takes minutes, not hours.
void BM_DrawnFramesOverALongRun(benchmark::State& state) {
  constexpr int kWarmUpFrames = 3600;
  WithWindow(state, 270, [&](platform::SdlWindow& window) {
    platform::SdlEventPump(window).SyncScreenSize();
    game::GameData data;
    platform::World world;
    platform::GlRenderer& renderer = world.AddSystem<platform::GlRenderer>(world, LANEHOLD_FONT_PATH);
    std::string error;
    if (!renderer.ok() || !game::GameScene::Start(world, data, game::GameData::DefaultFolder(), &error)) {
      state.SkipWithError(renderer.ok() ? error.c_str() : "no usable OpenGL");
      return;
    }
    AttemptLoop loop(world);
    for (int i = 0; i < kWarmUpFrames; ++i) loop.Frame();
    const int attemptsBefore = loop.attempts;
    const std::uint64_t before = bench::Allocations();
    for (auto _ : state) loop.Frame();
    state.counters["allocs_total"] = static_cast<double>(bench::Allocations() - before);
    state.counters["attempts"] = loop.attempts - attemptsBefore;
    state.counters["won"] = loop.won;
    state.counters["lost"] = loop.lost;
    world.scene().DestroyAll();
  });
}
BENCHMARK(BM_DrawnFramesOverALongRun)->Iterations(36000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
