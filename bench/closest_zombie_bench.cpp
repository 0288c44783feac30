// A soldier's target search: the lane-strip index (FindClosestZombie)
// against the same search over strips that list only units (the index as it
// was, support/UnitListStrips.h) and a plain scan of every zombie for the
// same answer, with the zombies spread at random over a field ten strips
// across and forty units deep. Each case reports heap allocations per
// iteration next to its time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <vector>

#include "AllocationCounter.h"
#include "UnitListStrips.h"
#include "game/combat/BaseUnit.h"
#include "game/combat/SegmentManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace {

using game::BaseUnit;
using game::SegmentManager;
using platform::Vector3;

constexpr float kFieldLeft = -5.0f;
constexpr float kFieldRight = 5.0f;
constexpr float kFieldNear = 2.0f;
constexpr float kFieldFar = 40.0f;
// A soldier just in front of the barricade, a little off the middle lane.
constexpr Vector3 kSoldier{0.3f, 0.0f, 1.0f};

void ReportAllocations(benchmark::State& state, std::uint64_t before) {
  state.counters["allocs/iter"] =
      benchmark::Counter(static_cast<double>(bench::Allocations() - before), benchmark::Counter::kAvgIterations);
}

// The index with `count` zombies filed in strips one unit wide.
class Field {
 public:
  explicit Field(int count) {
    platform::GameObject& holder = world_.scene().CreateObject("segments");
    index_ = &holder.AddComponent<SegmentManager>();
    index_->bucketWidth = 1.0f;
    platform::RandomSource random(7);
    zombies_.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
      platform::GameObject& object = world_.scene().CreateObject("zombie");
      object.transform().SetPosition(
          {random.Range(kFieldLeft, kFieldRight), 0.0f, random.Range(kFieldNear, kFieldFar)});
      BaseUnit& unit = object.AddComponent<BaseUnit>();
      index_->AddZombie(unit);
      zombies_.push_back(&unit);
    }
  }

  SegmentManager& index() { return *index_; }
  const std::vector<BaseUnit*>& zombies() const { return zombies_; }

  // What the index answers, found by looking at every zombie: the nearest
  // in z among the live, undoomed ones filed in the strips within range.
  BaseUnit* ScanForClosest(Vector3 player, float xRange) const {
    const std::int32_t lo = index_->CalculateBucketIndex(player.x - xRange);
    const std::int32_t hi = index_->CalculateBucketIndex(player.x + xRange);
    BaseUnit* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (BaseUnit* zombie : zombies_) {
      if (zombie->CurrentBucket < lo || zombie->CurrentBucket > hi) continue;
      if (zombie->preDeath || !zombie->gameObject().activeInHierarchy()) continue;
      const float distance = std::abs(zombie->transform().position().z - player.z);
      if (distance < bestDistance) {
        best = zombie;
        bestDistance = distance;
      }
    }
    return best;
  }

  // Swaps the zombies' z positions at random, so every strip is out of z
  // order, as after zombies overtook each other since the last search.
  void Shuffle(platform::RandomSource& random) {
    for (std::size_t i = zombies_.size(); i > 1; --i) {
      platform::Transform& one = zombies_[i - 1]->transform();
      platform::Transform& other = zombies_[static_cast<std::size_t>(random.Range(0, static_cast<int>(i)))]->transform();
      const Vector3 a = one.position();
      const Vector3 b = other.position();
      one.SetPosition({a.x, a.y, b.z});
      other.SetPosition({b.x, b.y, a.z});
    }
  }

 private:
  platform::World world_;
  SegmentManager* index_ = nullptr;
  std::vector<BaseUnit*> zombies_;
};

// One field per size for every case, so the cases compare on the same
// zombies at the same addresses: where the heap put them matters as much
// as the method. Kept for the whole run on purpose.
Field& SharedField(const benchmark::State& state) {
  static std::map<int, Field*> fields;
  const int count = static_cast<int>(state.range(0));
  Field*& field = fields[count];
  if (!field) field = new Field(count);
  return *field;
}

// The earlier strips over the same field, made once with it.
bench::UnitListStrips& SharedEarlierStrips(const benchmark::State& state) {
  static std::map<int, bench::UnitListStrips*> strips;
  const int count = static_cast<int>(state.range(0));
  bench::UnitListStrips*& earlier = strips[count];
  if (!earlier) {
    Field& field = SharedField(state);
    earlier = new bench::UnitListStrips(field.index(), field.zombies());
  }
  return *earlier;
}

float RangeOf(const benchmark::State& state) { return static_cast<float>(state.range(1)); }

bool SameAnswer(benchmark::State& state, Field& field) {
  const float range = RangeOf(state);
  bench::UnitListStrips& earlier = SharedEarlierStrips(state);
  BaseUnit* const scanned = field.ScanForClosest(kSoldier, range);
  if (field.index().FindClosestZombie(kSoldier, range) == scanned &&
      earlier.FindClosestZombie(kSoldier, range) == scanned && earlier.SortThenSearch(kSoldier, range) == scanned) {
    return true;
  }
  state.SkipWithError("the index, the earlier strips and the scan disagree");
  return false;
}

// Between two bucket periods the strips stay in z order, so a search checks
// the order and binary-searches each strip in range.
void BM_FindClosestZombie(benchmark::State& state) {
  Field& field = SharedField(state);
  if (!SameAnswer(state, field)) return;
  const float range = RangeOf(state);
  const std::uint64_t before = bench::Allocations();
  for (auto _ : state) benchmark::DoNotOptimize(field.index().FindClosestZombie(kSoldier, range));
  ReportAllocations(state, before);
}

// Strips that list only units, walked in the same one pass.
void BM_FindClosestZombieBefore(benchmark::State& state) {
  Field& field = SharedField(state);
  if (!SameAnswer(state, field)) return;
  bench::UnitListStrips& earlier = SharedEarlierStrips(state);
  const float range = RangeOf(state);
  const std::uint64_t before = bench::Allocations();
  for (auto _ : state) benchmark::DoNotOptimize(earlier.FindClosestZombie(kSoldier, range));
  ReportAllocations(state, before);
}

// Times one search per iteration with every strip in range put out of
// order before it (untimed).
template <typename Search>
void TimeShuffled(benchmark::State& state, Field& field, Search search) {
  platform::RandomSource random(11);
  const std::uint64_t before = bench::Allocations();
  for (auto _ : state) {
    state.PauseTiming();
    field.Shuffle(random);
    state.ResumeTiming();
    benchmark::DoNotOptimize(search());
  }
  ReportAllocations(state, before);
}

// The worst case: every strip in range must be sorted again.
void BM_FindClosestZombieUnsorted(benchmark::State& state) {
  Field& field = SharedField(state);
  if (!SameAnswer(state, field)) return;
  const float range = RangeOf(state);
  TimeShuffled(state, field, [&] { return field.index().FindClosestZombie(kSoldier, range); });
}

void BM_FindClosestZombieUnsortedBefore(benchmark::State& state) {
  Field& field = SharedField(state);
  if (!SameAnswer(state, field)) return;
  bench::UnitListStrips& earlier = SharedEarlierStrips(state);
  const float range = RangeOf(state);
  TimeShuffled(state, field, [&] { return earlier.FindClosestZombie(kSoldier, range); });
}

void BM_SortThenSearch(benchmark::State& state) {
  Field& field = SharedField(state);
  if (!SameAnswer(state, field)) return;
  bench::UnitListStrips& earlier = SharedEarlierStrips(state);
  const float range = RangeOf(state);
  const std::uint64_t before = bench::Allocations();
  for (auto _ : state) benchmark::DoNotOptimize(earlier.SortThenSearch(kSoldier, range));
  ReportAllocations(state, before);
}

void BM_LinearScan(benchmark::State& state) {
  Field& field = SharedField(state);
  if (!SameAnswer(state, field)) return;
  const float range = RangeOf(state);
  const std::uint64_t before = bench::Allocations();
  for (auto _ : state) benchmark::DoNotOptimize(field.ScanForClosest(kSoldier, range));
  ReportAllocations(state, before);
}

// Zombie counts, and the x ranges of a sniper (2) and a pistol (4).
void Sizes(benchmark::internal::Benchmark* benchmark) {
  for (const int range : {2, 4}) {
    for (const int count : {100, 1000, 10000}) benchmark->Args({count, range});
  }
}

BENCHMARK(BM_FindClosestZombie)->Apply(Sizes);
BENCHMARK(BM_FindClosestZombieBefore)->Apply(Sizes);
BENCHMARK(BM_LinearScan)->Apply(Sizes);
BENCHMARK(BM_SortThenSearch)->Apply(Sizes);
BENCHMARK(BM_FindClosestZombieUnsorted)->Apply(Sizes);
BENCHMARK(BM_FindClosestZombieUnsortedBefore)->Apply(Sizes);

}  // namespace

BENCHMARK_MAIN();
