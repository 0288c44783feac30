// What building a level's navigation mesh costs as the ground grows, up to
// the largest ground the level files may hold (100 by 100 units). The level
// data's extent range is chosen from these figures.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/nav/NavMesh.h"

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

}  // namespace

BENCHMARK_MAIN();
