// One whole game frame with a crowd of zombies walking down a wide field:
// the frame loop, the lane walk, the lane strips, the registry and the
// animators, on the game's real scene and data. Reports time and heap
// allocations per frame in steady state. Beside it, one update of a default
// Detour crowd of the same size on the same field's mesh: the yardstick the
// whole frame is held to (at most a quarter of it).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "DefaultCrowd.h"
#include "bench/support/WideField.h"
#include "game/bases/Base.h"
#include "game/bases/BaseManager.h"
#include "game/combat/BaseWall.h"
#include "game/combat/Bullet.h"
#include "game/combat/BulletManager.h"
#include "game/combat/Robot.h"
#include "game/combat/RobotStats.h"
#include "game/combat/Soldier.h"
#include "game/flow/UnitTemplates.h"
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
      // A full load at once, handed to the soldier as the base's reload does.
      base->StopReloading();
      base->currentAmount = kShotsPerTrip;
      base->SetAmountText();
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

// Where the zombies start and what happens to the ones that come near:
// - Far: far up the field, out of the soldiers' reach all the run (the walk
//   alone); one that comes near the wall goes back to the far end;
// - Stream: over the whole field, the front walking into the soldiers'
//   range, where it is shot; one that comes to the soldiers' line goes back
//   to the far end;
// - NearTheWall: near the wall, where most stand striking it and the rest
//   queue.
enum class Start { Far, Stream, NearTheWall };

struct Band {
  float nearZ;
  float farZ;
  // Walkers nearer than this go back to the far end; none at the wall.
  float arrivalZ;
};

Band BandOf(Start start) {
  switch (start) {
    // Short of the soldiers' reach and the wall.
    case Start::Far: return {100.0f, 390.0f, 10.0f};
    // Inside a pistol's reach from the band, short of the wall.
    case Start::Stream: return {8.0f, 390.0f, 2.0f};
    case Start::NearTheWall: break;
  }
  return {3.0f, 40.0f, -1e9f};
}

// The zombies of a case, two Basic to one Fast at random over a band of the
// field. Keep holds the crowd at its size for every iteration, however long
// the run: walkers that arrive go back to the far end, and one put away
// after a kill comes back there from its pool. Without it a long run times
// a field the crowd has left.
class Zombies {
 public:
  Zombies(int count, Band band) : count_(count), band_(band) {
    zombies_.reserve(static_cast<std::size_t>(count));
    const platform::Subscription spawned =
        game::EnemyRobotSpawner::OnZombieSpawned.Listen([this](game::Robot* zombie) { zombies_.push_back(zombie); });
    for (int i = 0; i < count; ++i) {
      const float x = platform::Random::Range(-54.0f, 54.0f);
      const float z = platform::Random::Range(band.nearZ, band.farZ);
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
      if (at.z < band_.arrivalZ && !zombie->isDeath) zombie->transform().SetPosition({at.x, at.y, FarZ()});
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
  float FarZ() const { return platform::Random::Range(std::max(band_.nearZ, band_.farZ - 40.0f), band_.farZ); }

  int count_;
  Band band_;
  std::vector<game::Robot*> zombies_;
};

// What the soldiers did in the timed frames.
class Fighting {
 public:
  Fighting()
      : shot_(game::BulletManager::OnShot.Listen([this] { ++shots_; })),
        hit_(game::Bullet::OnHit.Listen([this] { ++hits_; })),
        killed_(game::Robot::OnKillReward.Listen([this](platform::Vector3, std::int32_t) { ++kills_; })) {}

  void Reset() { shots_ = hits_ = kills_ = 0; }
  bool Killed() const { return kills_ > 0; }

  // Per frame, and an error for a case with soldiers that fired no shot,
  // landed none or killed nobody: it would not measure what it says.
  void Report(benchmark::State& state, int soldiers) const {
    state.counters["shots/frame"] = benchmark::Counter(static_cast<double>(shots_), benchmark::Counter::kAvgIterations);
    state.counters["hits/frame"] = benchmark::Counter(static_cast<double>(hits_), benchmark::Counter::kAvgIterations);
    state.counters["kills/frame"] = benchmark::Counter(static_cast<double>(kills_), benchmark::Counter::kAvgIterations);
    if (soldiers > 0 && (shots_ == 0 || hits_ == 0 || kills_ == 0)) {
      const std::string error = "the soldiers fired no shot, hit nothing or killed nobody in the timed frames (shots " +
                                std::to_string(shots_) + ", hits " + std::to_string(hits_) + ", kills " +
                                std::to_string(kills_) + ")";
      state.SkipWithError(error.c_str());
    }
  }

 private:
  std::uint64_t shots_ = 0;
  std::uint64_t hits_ = 0;
  std::uint64_t kills_ = 0;
  platform::Subscription shot_;
  platform::Subscription hit_;
  platform::Subscription killed_;
};

constexpr int kWarmUpFrames = 600;
constexpr int kMostWarmUpFrames = 6000;

// The game's scene on the wide field, a level being played.
// The game scene, settled, on the wide field with a level in play.
bool StartField(benchmark::State& state, platform::World& world, game::GameData& data) {
  std::string error;
  if (!game::GameScene::Start(world, data, game::GameData::DefaultFolder(), &error)) {
    state.SkipWithError(error.c_str());
    return false;
  }
  platform::HeadlessClock(world).Seconds(game::GameScene::kSettleSeconds);
  game::Battlefield::Instance->Build(bench::WideField());
  game::GameManager::Instance->gameOver = false;  // a level is being played
  return true;
}

class QuietSettings {
 public:
  QuietSettings() : quiet_(platform::Log::SetSink({})) {
    platform::Settings::Use(&store_);
    // Measured on the plain game, past the first-run guide.
    store_.SetInt(game::SaveKeys::tutorialPlayedKey, 1);
    platform::Random::InitState(1);
  }
  ~QuietSettings() {
    platform::Settings::Use(nullptr);
    platform::Log::SetSink(quiet_);
  }
  QuietSettings(const QuietSettings&) = delete;
  QuietSettings& operator=(const QuietSettings&) = delete;

 private:
  platform::Log::Sink quiet_;
  platform::MemorySettingsStore store_;
};

// `header`: the in-play header and its battle hints are shown, as in a wave
// (kills pop their coins; the barricade's bar follows the wall). Only the
// world's frame is timed: the crowd's upkeep and the squad's drops, the
// benchmark's stand-ins for the waves and the player, run between frames
// with the timer stopped.
void RunFrames(benchmark::State& state, int zombies, int soldiers, Start start, bool header = false) {
  const QuietSettings settings;
  game::GameData data;
  platform::World world;
  if (!StartField(state, world, data)) return;
  platform::HeadlessClock clock(world);
  if (header) game::GameManager::Instance->progressCanvas->SetActive(true);
  // The wall stands the whole run.
  game::BaseWall::Instance->maxHealth = 1e12f;
  game::BaseWall::Instance->SetHealth(1e12f);

  Zombies crowd(zombies, BandOf(start));
  Squad squad(world.scene(), data.bases().baseStats, soldiers);
  Fighting fighting;
  // Joined the crowd, walking, soldiers out and firing, every pool and
  // queue at its working size, and with soldiers a first kill made (its
  // sounds are heard once before the count starts).
  for (int i = 0; i < kMostWarmUpFrames && (i < kWarmUpFrames || (soldiers > 0 && !fighting.Killed())); ++i) {
    crowd.Keep();
    squad.Deploy();
    clock.Frames(1);
  }

  fighting.Reset();
  const std::uint64_t before = bench::Allocations();
  for (auto _ : state) {
    state.PauseTiming();
    crowd.Keep();
    squad.Deploy();
    state.ResumeTiming();
    clock.Frames(1);
  }
  state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(bench::Allocations() - before),
                                                      benchmark::Counter::kAvgIterations);
  fighting.Report(state, soldiers);
  state.counters["zombies"] = zombies;
}

// Cases with soldiers run a fixed count of frames, 10 seconds of play, long
// enough for shots, hits and kills in every one: the library's first short
// trial runs would otherwise fail the check.
constexpr int kFiringFrames = 600;

int CrowdSize(const benchmark::State& state) { return static_cast<int>(state.range(0)); }

void BM_FrameWithWalkingZombies(benchmark::State& state) { RunFrames(state, CrowdSize(state), 0, Start::Far); }
BENCHMARK(BM_FrameWithWalkingZombies)->Arg(100)->Arg(1000)->Arg(5000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

// A stream of zombies walking into the reach of 20 soldiers, who shoot the
// front of it; bullets in flight.
void BM_FrameWithSoldiersFiring(benchmark::State& state) { RunFrames(state, CrowdSize(state), 20, Start::Stream); }
BENCHMARK(BM_FrameWithSoldiersFiring)
    ->Arg(100)->Arg(1000)->Arg(5000)->Arg(10000)->Arg(20000)
    ->Iterations(kFiringFrames)->Unit(benchmark::kMillisecond);

void BM_FrameWithSoldiersFiringAndHints(benchmark::State& state) {
  RunFrames(state, CrowdSize(state), 20, Start::Stream, true);
}
BENCHMARK(BM_FrameWithSoldiersFiringAndHints)->Arg(100)->Arg(1000)->Iterations(kFiringFrames)->Unit(benchmark::kMillisecond);

// The whole simulation frame: zombies walking and striking the wall, 20
// soldiers firing, bullets in flight.
void BM_FrameWithZombiesAtTheWall(benchmark::State& state) {
  RunFrames(state, CrowdSize(state), 20, Start::NearTheWall);
}
BENCHMARK(BM_FrameWithZombiesAtTheWall)
    ->Arg(1000)->Arg(5000)->Arg(10000)->Arg(20000)
    ->Iterations(kFiringFrames)->Unit(benchmark::kMillisecond);

// Unloading a field with its crowd: every object, behaviour, body, agent and
// subscription of the scene goes at once, as when the game quits or a test
// ends. Only the teardown is timed.
void BM_SceneTeardown(benchmark::State& state) {
  const QuietSettings settings;
  int objects = 0;
  for (auto _ : state) {
    state.PauseTiming();
    {
      game::GameData data;
      platform::World world;
      if (!StartField(state, world, data)) return;
      platform::HeadlessClock clock(world);
      Zombies crowd(CrowdSize(state), BandOf(Start::Far));
      clock.Frames(2);
      objects = world.scene().ObjectCount();
      state.ResumeTiming();
      world.scene().DestroyAll();
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
  state.counters["objects"] = objects;
}
BENCHMARK(BM_SceneTeardown)->Arg(100)->Arg(1000)->Arg(5000)->Arg(20000)->Iterations(3)->Unit(benchmark::kMillisecond);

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
BENCHMARK(BM_DefaultDetourCrowd)->Arg(100)->Arg(1000)->Arg(5000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
