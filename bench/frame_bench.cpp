// One whole game frame with a crowd of zombies walking down a wide field:
// the frame loop, the lane walk, the lane strips, the registry and the
// animators, on the game's real scene and data. Reports time and heap
// allocations per frame in steady state. Beside it, one update of a default
// Detour crowd of the same size on the same field's mesh: the yardstick the
// whole frame is held to (at most a quarter of it).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "DefaultCrowd.h"
#include "bench/support/WideField.h"
#include "game/bases/Base.h"
#include "game/bases/BaseManager.h"
#include "game/combat/BaseWall.h"
#include "game/combat/Robot.h"
#include "game/combat/RobotStats.h"
#include "game/combat/Soldier.h"
#include "game/combat/UnitTemplates.h"
#include "game/flow/GameManager.h"
#include "game/flow/Battlefield.h"
#include "game/flow/GameData.h"
#include "game/economy/SaveKeys.h"
#include "game/flow/GameScene.h"
#include "game/waves/EnemyRobotSpawner.h"
#include "platform/backends/headless/HeadlessClock.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/nav/NavMesh.h"
#include "platform/store/MemorySettingsStore.h"
#include "platform/store/Settings.h"

namespace {

using ZombieType = game::RobotKinds::ZombieType;

// Soldiers on bases of their own along the wall, each dropped into the band
// in front of it whenever it stands loaded on its base, as a player would.
class Squad {
 public:
  Squad(platform::Scene& scene, const game::BaseStats& stats, int soldiers) {
    const float spacing = 100.0f / static_cast<float>(soldiers + 1);
    for (int i = 0; i < soldiers; ++i) {
      const float x = -50.0f + spacing * static_cast<float>(i + 1);
      game::Base* base = nullptr;
      {
        const platform::Scene::BuildScope scope(scene);
        platform::GameObject& object = scene.CreateObject("Bench Base");
        object.transform().SetPosition({x, 0.0f, -4.0f});
        platform::GameObject& start = scene.CreateObject("Bench Base Start", &object.transform());
        start.transform().SetPosition({x, 0.0f, -2.9f});
        base = &object.AddComponent<game::Base>();
        base->stats = &stats;
        base->soldierStartPosition = &start.transform();
        base->baseId.value = 100 + i;
      }
      base->unlocked = true;
      platform::GameObject* made = scene.Instantiate(game::UnitTemplates::TemplateName(game::RobotKinds::RobotType::Pistol),
                                                     {x, 0.0f, -2.9f});
      base->AssignSoldier(made->GetComponent<game::Robot>()->soldier);
      bases_.push_back(base);
    }
  }

  void Deploy() {
    const game::BaseWall* wall = game::BaseWall::Instance;
    for (game::Base* base : bases_) {
      game::Soldier* soldier = base->currentSoldier;
      if (!soldier || !base->occupied() || !soldier->canDrag || soldier->dragging()) continue;
      base->StopReloading();
      base->currentAmount = kShotsPerTrip;
      soldier->OnTap();
      if (!soldier->dragging()) continue;
      const platform::Vector3 at = base->transform().position();
      soldier->transform().SetPosition({at.x, 0.0f, (wall->soldierMinZ + wall->soldierMaxZ) * 0.5f});
      soldier->MoveObject();
      soldier->EndDrag();
    }
  }

 private:
  static constexpr int kShotsPerTrip = 6;
  std::vector<game::Base*> bases_;
};

// Where the zombies start: far up the field, walking all the run, or near
// the wall, where most stand striking it and the rest queue.
enum class Start { Far, NearTheWall };

// The zombies of a case, two Basic to one Fast at random over a band of the
// field. For a walking crowd, Keep holds it at its size and walking for
// every iteration, however long the run: a zombie that comes near the wall
// goes back to the far end, and one put away after a kill comes back there
// from its pool. Without it a long run times a field the crowd has left.
class Zombies {
 public:
  Zombies(int count, float nearZ, float farZ) : count_(count), farZ_(farZ) {
    zombies_.reserve(static_cast<std::size_t>(count));
    const platform::Subscription spawned =
        game::EnemyRobotSpawner::OnZombieSpawned.Listen([this](game::Robot* zombie) { zombies_.push_back(zombie); });
    for (int i = 0; i < count; ++i) {
      const float x = platform::Random::Range(-54.0f, 54.0f);
      const float z = platform::Random::Range(nearZ, farZ);
      game::EnemyRobotSpawner::instance->SpawnZombieRobot(i % 3 == 0 ? ZombieType::Fast : ZombieType::Basic, 1,
                                                          {x, 0.0f, z});
    }
  }

  void Keep() {
    int out = 0;
    for (game::Robot* zombie : zombies_) {
      if (!zombie->gameObject().activeSelf()) continue;
      ++out;
      const platform::Vector3 at = zombie->transform().position();
      // The walk's own agent follows a moved transform, as it does a jump.
      if (at.z < kArrivalZ && !zombie->isDeath) zombie->transform().SetPosition({at.x, at.y, FarZ()});
    }
    // Only free units are asked for, so the pools hand out and never make one.
    for (game::Robot* zombie : zombies_) {
      if (out >= count_) break;
      if (zombie->gameObject().activeSelf() || !zombie->robotStats) continue;
      game::EnemyRobotSpawner::instance->SpawnZombieRobot(zombie->robotStats->zombieType, 1,
                                                          {platform::Random::Range(-54.0f, 54.0f), 0.0f, FarZ()});
      ++out;
    }
  }

 private:
  // Short of the soldiers' band and the wall, so nobody walking ever strikes it.
  static constexpr float kArrivalZ = 10.0f;

  float FarZ() const { return platform::Random::Range(farZ_ - 40.0f, farZ_); }

  int count_;
  float farZ_;
  std::vector<game::Robot*> zombies_;
};

// `header`: the in-play header and its battle hints are shown, as in a wave
// (kills pop their coins; the barricade's bar follows the wall).
void RunFrames(benchmark::State& state, int zombies, int soldiers, bool header = false, Start start = Start::Far) {
  const platform::Log::Sink quiet = platform::Log::SetSink({});
  platform::MemorySettingsStore store;
  platform::Settings::Use(&store);
  // Measured on the plain game, past the first-run guide.
  store.SetInt(game::SaveKeys::tutorialPlayedKey, 1);
  platform::Random::InitState(1);
  {
    game::GameData data;
    platform::World world;
    std::string error;
    if (!game::GameScene::Start(world, data, game::GameData::DefaultFolder(), &error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    platform::HeadlessClock clock(world);
    clock.Seconds(game::GameScene::kSettleSeconds);
    game::Battlefield::Instance->Build(bench::WideField());
    game::GameManager::Instance->gameOver = false;  // a level is being played
    if (header) game::GameManager::Instance->progressCanvas->SetActive(true);

    if (start == Start::NearTheWall) {
      // It stands the whole run.
      game::BaseWall::Instance->maxHealth = 1e12f;
      game::BaseWall::Instance->SetHealth(1e12f);
    }
    const float nearZ = start == Start::Far ? 100.0f : 3.0f;
    const float farZ = start == Start::Far ? 390.0f : 40.0f;
    Zombies crowd(zombies, nearZ, farZ);
    Squad squad(world.scene(), data.bases().baseStats, soldiers);
    const auto frame = [&] {
      if (start == Start::Far) crowd.Keep();
      squad.Deploy();
      clock.Frames(1);
    };
    // Joined the crowd, walking, soldiers out and firing, every pool and
    // queue at its working size.
    for (int i = 0; i < 600; ++i) frame();

    const std::uint64_t before = bench::Allocations();
    for (auto _ : state) frame();
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(bench::Allocations() - before),
                                                        benchmark::Counter::kAvgIterations);
    world.scene().DestroyAll();
  }
  platform::Settings::Use(nullptr);
  platform::Log::SetSink(quiet);
}

void BM_FrameWithWalkingZombies(benchmark::State& state) { RunFrames(state, static_cast<int>(state.range(0)), 0); }
BENCHMARK(BM_FrameWithWalkingZombies)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_FrameWithSoldiersFiring(benchmark::State& state) { RunFrames(state, static_cast<int>(state.range(0)), 20); }
BENCHMARK(BM_FrameWithSoldiersFiring)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_FrameWithSoldiersFiringAndHints(benchmark::State& state) {
  RunFrames(state, static_cast<int>(state.range(0)), 20, true);
}
BENCHMARK(BM_FrameWithSoldiersFiringAndHints)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// The whole simulation frame: zombies walking and striking the wall, 20
// soldiers firing, bullets in flight.
void BM_FrameWithZombiesAtTheWall(benchmark::State& state) {
  RunFrames(state, static_cast<int>(state.range(0)), 20, false, Start::NearTheWall);
}
BENCHMARK(BM_FrameWithZombiesAtTheWall)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

// The yardstick: a default Detour crowd of as many agents on the wide
// field's mesh, walking to the wall.
void BM_DefaultDetourCrowd(benchmark::State& state) {
  std::string error;
  const std::unique_ptr<platform::NavMesh> mesh = platform::NavMesh::Build(
      bench::WideField().ToNavMeshLayout(), {}, &error);
  if (!mesh) {
    state.SkipWithError(error.c_str());
    return;
  }
  platform::Random::InitState(1);
  bench::DefaultCrowd crowd(*mesh, static_cast<int>(state.range(0)), -54.0f, 54.0f, 3.0f, 390.0f, 1.0f);
  crowd.Update(1.0f / 60.0f);
  for (auto _ : state) crowd.Update(1.0f / 60.0f);
  state.counters["agents"] = crowd.count();
}
BENCHMARK(BM_DefaultDetourCrowd)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
