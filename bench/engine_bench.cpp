// The engine layer's own costs: behaviour updates against loops over the
// same objects and data, routine resumes, an event raise and the component
// lookup. Each case reports heap allocations per iteration next to its time.
#include <benchmark/benchmark.h>

#include <vector>

#include "AllocationCounter.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Mover : platform::Behaviour {
  float position = 0.0f;
  float speed = 1.0f;
  void Update() override { position += speed * kFrame; }
};

struct PlainMover {
  float position = 0.0f;
  float speed = 1.0f;
};

void ReportAllocations(benchmark::State& state, std::uint64_t before) {
  state.counters["allocs/iter"] =
      benchmark::Counter(static_cast<double>(bench::Allocations() - before), benchmark::Counter::kAvgIterations);
}

void BM_BehaviourUpdates(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  platform::World world;
  for (int i = 0; i < count; ++i) world.scene().CreateObject("mover").AddComponent<Mover>();
  world.Tick(kFrame);  // Start and warm-up
  const std::uint64_t before = bench::Allocations();
  for (auto _ : state) world.Tick(kFrame);
  ReportAllocations(state, before);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_BehaviourUpdates)->Arg(10000);

void BM_HandWrittenLoop(benchmark::State& state) {
  std::vector<PlainMover> movers(static_cast<std::size_t>(state.range(0)));
  const std::uint64_t before = bench::Allocations();
  for (auto _ : state) {
    for (PlainMover& mover : movers) mover.position += mover.speed * kFrame;
    benchmark::ClobberMemory();
  }
  ReportAllocations(state, before);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_HandWrittenLoop)->Arg(10000);

// A behaviour with all three frame hooks, each a little work on its own data.
struct Stepper : platform::Behaviour {
  float position = 0.0f;
  float speed = 1.0f;
  float turn = 0.0f;
  void FixedUpdate() override { speed += 0.001f; }
  void Update() override { position += speed * kFrame; }
  void LateUpdate() override { turn = position * 0.5f; }
};

// 10,000 of them and, beside them, what a scene holds that has no frame
// hooks (one per stepper) and parked pool objects (one per ten): the fixed
// step is set to the frame, so every frame makes each of the three calls
// once, like the loops below.
class Steppers {
 public:
  explicit Steppers(int count) {
    platform::Time::SetFixedDeltaTime(kFrame);
    for (int i = 0; i < count; ++i) {
      platform::GameObject& object = world_.scene().CreateObject("stepper");
      steppers_.push_back(&object.AddComponent<Stepper>());
      all_.push_back(steppers_.back());
      all_.push_back(&object.AddComponent<Passive>());
      if (i % 10 == 0) {
        platform::GameObject& parked = world_.scene().CreateObject("parked");
        all_.push_back(&parked.AddComponent<Stepper>());
        parked.SetActive(false);
      }
    }
    world_.Tick(kFrame);  // Start and warm-up
  }

  platform::World& world() { return world_; }
  const std::vector<Stepper*>& steppers() const { return steppers_; }
  const std::vector<platform::Behaviour*>& all() const { return all_; }

 private:
  struct Passive : platform::Behaviour {};
  platform::World world_;
  std::vector<Stepper*> steppers_;
  std::vector<platform::Behaviour*> all_;
};

void ReportPerStepper(benchmark::State& state, std::uint64_t before) {
  ReportAllocations(state, before);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The engine's frame: each hook walks its own list of live behaviours.
void BM_ThreeHooksWorldTick(benchmark::State& state) {
  Steppers scene(static_cast<int>(state.range(0)));
  const std::uint64_t before = bench::Allocations();
  for (auto _ : state) scene.world().Tick(kFrame);
  ReportPerStepper(state, before);
}
BENCHMARK(BM_ThreeHooksWorldTick)->Arg(10000);

// The floor: a plain loop making the same three virtual calls on the same
// objects, straight from a list of exactly them.
void BM_ThreeHooksPlainVirtualLoop(benchmark::State& state) {
  Steppers scene(static_cast<int>(state.range(0)));
  std::vector<platform::Behaviour*> steppers(scene.steppers().begin(), scene.steppers().end());
  const std::uint64_t before = bench::Allocations();
  for (auto _ : state) {
    for (platform::Behaviour* stepper : steppers) stepper->FixedUpdate();
    for (platform::Behaviour* stepper : steppers) stepper->Update();
    for (platform::Behaviour* stepper : steppers) stepper->LateUpdate();
    benchmark::ClobberMemory();
  }
  ReportPerStepper(state, before);
}
BENCHMARK(BM_ThreeHooksPlainVirtualLoop)->Arg(10000);

// The walk the engine made before the per-hook lists, replayed on the same
// scene: every behaviour, for every hook, checked for being live, hook or
// no hook, parked or not.
void BM_ThreeHooksEveryBehaviourWalk(benchmark::State& state) {
  Steppers scene(static_cast<int>(state.range(0)));
  const std::vector<platform::Behaviour*>& all = scene.all();
  const auto walk = [&all](auto&& hook) {
    for (platform::Behaviour* behaviour : all) {
      if (!behaviour->IsDestroyRequested() && behaviour->isActiveAndEnabled()) hook(*behaviour);
    }
  };
  const std::uint64_t before = bench::Allocations();
  for (auto _ : state) {
    walk([](platform::Behaviour& behaviour) { behaviour.FixedUpdate(); });
    walk([](platform::Behaviour& behaviour) { behaviour.Update(); });
    walk([](platform::Behaviour& behaviour) { behaviour.LateUpdate(); });
    benchmark::ClobberMemory();
  }
  ReportPerStepper(state, before);
}
BENCHMARK(BM_ThreeHooksEveryBehaviourWalk)->Arg(10000);

// An interface hierarchy like the game's: a canvas at the root and eight
// levels of boxes under it, each with a rect, an image and a text. The
// layout asks each parent for its RectTransform and its Canvas, the second
// mostly in vain, which is the case RTTI answers slowest.
class InterfaceChain {
 public:
  static constexpr int kDepth = 8;

  InterfaceChain() {
    platform::GameObject* parent = &world_.scene().CreateObject("canvas");
    parent->AddComponent<platform::RectTransform>();
    parent->AddComponent<platform::Canvas>();
    objects_.push_back(parent);
    for (int level = 0; level < kDepth; ++level) {
      platform::GameObject& box = world_.scene().CreateObject("box", &parent->transform());
      box.AddComponent<platform::Image>();
      box.AddComponent<platform::Text>();
      box.AddComponent<platform::RectTransform>();
      objects_.push_back(&box);
      parent = &box;
    }
  }

  const std::vector<platform::GameObject*>& objects() const { return objects_; }

 private:
  platform::World world_;
  std::vector<platform::GameObject*> objects_;
};

// Two lookups per object, RectTransform and Canvas, through `find`.
template <typename Find>
void RunLookups(benchmark::State& state, Find&& find) {
  const InterfaceChain chain;
  const std::uint64_t before = bench::Allocations();
  for (auto _ : state) {
    for (const platform::GameObject* object : chain.objects()) {
      benchmark::DoNotOptimize(find.template operator()<platform::RectTransform>(*object));
      benchmark::DoNotOptimize(find.template operator()<platform::Canvas>(*object));
    }
  }
  ReportAllocations(state, before);
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(chain.objects().size()) * 2);
}

// GameObject::GetComponent: each class's answer remembered after the first.
void BM_ComponentLookup(benchmark::State& state) {
  RunLookups(state, []<typename T>(const platform::GameObject& object) { return object.GetComponent<T>(); });
}
BENCHMARK(BM_ComponentLookup);

// The lookup before, replayed: dynamic_cast on every component.
void BM_ComponentLookupByDynamicCast(benchmark::State& state) {
  RunLookups(state, []<typename T>(const platform::GameObject& object) -> T* {
    for (const auto& component : object.components()) {
      if (auto* match = dynamic_cast<T*>(component.get()); match && !component->IsDestroyRequested()) return match;
    }
    return nullptr;
  });
}
BENCHMARK(BM_ComponentLookupByDynamicCast);

struct Waiter : platform::Behaviour {
  int resumes = 0;
  platform::Routine Loop() {
    for (;;) {
      ++resumes;
      co_await platform::NextFrame{};
    }
  }
};

void BM_RoutineResumes(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  platform::World world;
  auto& waiter = world.scene().CreateObject("waiter").AddComponent<Waiter>();
  for (int i = 0; i < count; ++i) waiter.StartRoutine(waiter.Loop());
  world.Tick(kFrame);
  world.Tick(kFrame);  // the wait queues reach their working size
  const std::uint64_t before = bench::Allocations();
  for (auto _ : state) world.Tick(kFrame);
  ReportAllocations(state, before);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_RoutineResumes)->Arg(10000);

struct Restarter : platform::Behaviour {
  platform::Routine Short() { co_await platform::NextFrame{}; }
};

// Starting routines in play: after the first round every frame comes from
// the pool.
void BM_RoutineStartStop(benchmark::State& state) {
  platform::World world;
  auto& owner = world.scene().CreateObject("owner").AddComponent<Restarter>();
  for (int i = 0; i < 64; ++i) owner.StartRoutine(owner.Short());
  owner.StopAllRoutines();
  const std::uint64_t before = bench::Allocations();
  for (auto _ : state) {
    for (int i = 0; i < 64; ++i) owner.StartRoutine(owner.Short());
    owner.StopAllRoutines();
  }
  ReportAllocations(state, before);
  state.SetItemsProcessed(state.iterations() * 64);
}
BENCHMARK(BM_RoutineStartStop);

void BM_EventRaise(benchmark::State& state) {
  platform::Event<int> event;
  int sum = 0;
  for (int i = 0; i < state.range(0); ++i) event.Subscribe([&sum](int v) { sum += v; });
  const std::uint64_t before = bench::Allocations();
  for (auto _ : state) {
    event.Raise(1);
    benchmark::DoNotOptimize(sum);
  }
  ReportAllocations(state, before);
}
BENCHMARK(BM_EventRaise)->Arg(100);

}  // namespace

// A banking flight of 50 coin images played over and over: each iteration is
// one frame, a new flight every 1.5 s, after one whole flight as warm-up.
void BM_ParticleFlights(benchmark::State& state) {
  constexpr int kFramesPerFlight = 90;
  platform::World world;
  platform::GameObject& canvas = world.scene().CreateObject("canvas");
  canvas.AddComponent<platform::Canvas>();
  canvas.AddComponent<platform::RectTransform>();
  auto& target = world.scene().CreateObject("target", &canvas.transform()).AddComponent<platform::RectTransform>();
  target.anchoredPosition = {-400.0f, 800.0f};
  auto& flight = world.scene().CreateObject("flight", &canvas.transform()).AddComponent<platform::ParticleImage>();
  flight.gameObject().AddComponent<platform::RectTransform>();
  flight.attractorTarget = &target;
  for (int i = 0; i < 50; ++i) flight.bursts.push_back({static_cast<float>(i) * 0.25f / 49.0f, 1});
  int frame = 0;
  const auto tick = [&] {
    if (frame++ % kFramesPerFlight == 0) flight.Play();
    world.Tick(kFrame);
  };
  for (int i = 0; i < kFramesPerFlight; ++i) tick();
  const std::uint64_t before = bench::Allocations();
  for (auto _ : state) tick();
  ReportAllocations(state, before);
}
BENCHMARK(BM_ParticleFlights);

BENCHMARK_MAIN();
