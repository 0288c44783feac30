// What building a level's navigation mesh costs as the ground grows, up to
// the largest ground the level files may hold (100 by 100 units). The level
// data's extent range is chosen from these figures.
//
// Then the zombies' walk on its own: building the lane flow field, and one
// step of N lane walkers heading down a field among eight obstacles, beside
// one update of a default Detour crowd of the same size on the same mesh.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "DefaultCrowd.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/nav/LaneFlowField.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavigationSystem.h"

namespace {

// A square ground `side` units across with a barricade across its middle,
// as a level lays it out.
platform::NavMeshLayout Square(float side) {
  platform::NavMeshLayout layout;
  layout.minX = -side * 0.5f;
  layout.maxX = side * 0.5f;
  layout.minZ = -side * 0.5f;
  layout.maxZ = side * 0.5f;
  layout.obstacles.push_back({{0.0f, 0.75f, 0.0f}, {side * 0.35f, 0.75f, 0.4f}, 0.0f});
  return layout;
}

void BM_NavMeshBuild(benchmark::State& state) {
  const platform::NavMeshLayout layout = Square(static_cast<float>(state.range(0)));
  std::string error;
  for (auto _ : state) {
    std::unique_ptr<platform::NavMesh> mesh = platform::NavMesh::Build(layout, {}, &error);
    if (!mesh) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(mesh);
  }
}
BENCHMARK(BM_NavMeshBuild)->Arg(20)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);

// 60 by 150 units, the goal line at z = 1, eight crates standing about the
// lanes.
platform::NavMeshLayout CrateField() {
  platform::NavMeshLayout layout;
  layout.minX = -30.0f;
  layout.maxX = 30.0f;
  layout.minZ = 0.0f;
  layout.maxZ = 150.0f;
  for (int i = 0; i < 8; ++i) {
    const float x = -24.0f + 7.0f * static_cast<float>(i);
    const float z = 20.0f + 13.0f * static_cast<float>(i);
    layout.obstacles.push_back({{x, 0.5f, z}, {2.0f, 0.5f, 1.0f}, 0.0f});
  }
  return layout;
}
constexpr float kGoalZ = 1.0f;
constexpr float kFrame = 1.0f / 60.0f;

void BM_LaneFlowFieldBuild(benchmark::State& state) {
  std::string error;
  const std::unique_ptr<platform::NavMesh> mesh = platform::NavMesh::Build(CrateField(), {}, &error);
  if (!mesh) {
    state.SkipWithError(error.c_str());
    return;
  }
  platform::LaneFlowField field;
  for (auto _ : state) field.Build(*mesh, -30.0f, 30.0f, 0.0f, 150.0f, {kGoalZ, -1.0f});
}
BENCHMARK(BM_LaneFlowFieldBuild)->Unit(benchmark::kMillisecond);

void BM_LaneWalkers(benchmark::State& state) {
  const platform::Log::Sink quiet = platform::Log::SetSink({});
  platform::Random::InitState(1);
  {
    platform::World world;
    platform::NavigationSystem& nav = platform::NavigationSystem::Of(world);
    nav.SetLaneGoal({kGoalZ, -1.0f});
    if (!nav.Build(CrateField())) state.SkipWithError("no mesh");
    for (int i = 0; i < state.range(0); ++i) {
      platform::GameObject& object = world.scene().CreateObject("walker");
      const float x = platform::Random::Range(-29.0f, 29.0f);
      object.transform().SetPosition({x, 0.0f, platform::Random::Range(10.0f, 149.0f)});
      auto& agent = object.AddComponent<platform::NavMeshAgent>();
      agent.SetWalk(platform::NavWalk::Lanes);
      agent.SetSpeed(3.5f);
      agent.SetDestination({x, 0.0f, kGoalZ});
    }
    nav.AfterLateUpdate(kFrame);
    const std::uint64_t before = bench::Allocations();
    for (auto _ : state) nav.AfterLateUpdate(kFrame);
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(bench::Allocations() - before),
                                                        benchmark::Counter::kAvgIterations);
    state.counters["walkers"] = nav.agentCount();
  }
  platform::Log::SetSink(quiet);
}
// Ten seconds of walking each: the fronts reach the goal line and queue.
BENCHMARK(BM_LaneWalkers)->Arg(1000)->Arg(5000)->Iterations(600)->Unit(benchmark::kMillisecond);

void BM_DefaultDetourCrowd(benchmark::State& state) {
  std::string error;
  const std::unique_ptr<platform::NavMesh> mesh = platform::NavMesh::Build(CrateField(), {}, &error);
  if (!mesh) {
    state.SkipWithError(error.c_str());
    return;
  }
  platform::Random::InitState(1);
  bench::DefaultCrowd crowd(*mesh, static_cast<int>(state.range(0)), -29.0f, 29.0f, 10.0f, 149.0f, kGoalZ);
  crowd.Update(kFrame);
  for (auto _ : state) crowd.Update(kFrame);
  state.counters["agents"] = crowd.count();
}
BENCHMARK(BM_DefaultDetourCrowd)->Arg(1000)->Arg(5000)->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
