/*
 * Runs a world's life: construction makes it current, Tick advances it by one frame, and the
 * destructor empties what joined it. Running worlds form a linked list through previous_, newest
 * first, with current_ and Time::clock_ moving together at its head. Static slots join by serial
 * number, which lets them tell one world from the next. Scene loads asked for during Tick are
 * parked in pendingScene_ and carried out after the frame's destruction step.
 */
#include "platform/core/World.h"

#include <algorithm>
#include "platform/core/Check.h"
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace platform {

void WorldScoped::JoinCurrentWorld() {
  World* world = World::TryCurrent();
  // A slot that already carries this serial is skipped, so repeated use adds it to the world's
  // list once.
  if (world && joined_ != world->serial()) world->Join(*this);
}

World::World() : serial_(++lastSerial_), scene_(*this) {
  previous_ = current_;
  current_ = this;
  Time::clock_ = &clock_;
  // Application settings are static, so they are reset here; otherwise a frame rate or quit
  // request from an earlier world would carry over.
  Application::targetFrameRate_ = -1;
  Application::quitRequested_ = false;
}

World::~World() {
  // Objects go first, while the slots are still filled and the world is still linked in.
  scene_.DestroyAll();
  // Newest first, as the slots and events were joined.
  for (auto it = scoped_.rbegin(); it != scoped_.rend(); ++it) {
    (*it)->EndOfWorld();
    // A slot that has since joined another world keeps that world's serial. Serials start at 1, so
    // 0 means joined to none.
    if ((*it)->joined_ == serial_) (*it)->joined_ = 0;
  }
  scoped_ = {};
  if (current_ == this) {
    current_ = previous_;
  } else {
    // Ending out of order: with worlds 1, 2 and 3 running, ending 2 points 3 back to 1, so ending
    // 3 later does not restore a destroyed world.
    for (World* world = current_; world; world = world->previous_) {
      if (world->previous_ == this) {
        world->previous_ = previous_;
        break;
      }
    }
  }
  Time::clock_ = current_ ? &current_->clock_ : &Time::idle_;
}

World* World::RunningBehind(std::uint64_t serial) {
  for (World* world = current_; world; world = world->previous_) {
    if (world->serial_ == serial) return world;
  }
  return nullptr;
}

void World::Join(WorldScoped& scoped) {
  if (!scoped.everJoined_) WorldScoped::everyJoined_.push_back(&scoped);
  scoped.everJoined_ = true;
  scoped.joined_ = serial_;
  scoped_.push_back(&scoped);
}

World& World::Current() {
  LH_CHECK(current_ && "no world is running");
  return *current_;
}

void World::NotifyObjectDestroyed(GameObject& object) {
  ForEachSystem([&object](WorldSystem& system) { system.OnObjectDestroyed(object); });
}

void World::Tick(float realDeltaSeconds) {
  ticking_ = true;
  // Only realtime takes the raw delta. If the maximum were 0.25, a 2 second stall would advance
  // game time by 0.25 before scaling.
  const float unscaled = std::min(std::max(realDeltaSeconds, 0.0f), clock_.maximumDeltaTime);
  clock_.realtime += realDeltaSeconds;
  clock_.unscaledDeltaTime = unscaled;
  clock_.unscaledTime += unscaled;
  clock_.deltaTime = unscaled * clock_.timeScale;
  clock_.time += clock_.deltaTime;
  ++clock_.frameCount;

  // 1. input
  ForEachSystem([](WorldSystem& system) { system.PollInput(); });

  // 2. fixed steps
  scene_.RunPendingStarts();
  fixedAccumulator_ += clock_.deltaTime;
  // The remainder carries over: with steps of 0.02, a delta of 0.05 runs two and leaves about
  // 0.01. A fixed delta of zero would never drain the accumulator, hence the first test.
  while (clock_.fixedDeltaTime > 0.0f && fixedAccumulator_ >= clock_.fixedDeltaTime) {
    fixedAccumulator_ -= clock_.fixedDeltaTime;
    clock_.fixedTime += clock_.fixedDeltaTime;
    clock_.inFixedStep = true;
    scene_.ForEachWithHook(kFixedUpdateHook, [](Behaviour& behaviour) { behaviour.FixedUpdate(); });
    ForEachSystem([this](WorldSystem& system) { system.FixedStep(clock_.fixedDeltaTime); });
    routines_.ResumeFixedStepWaits();
    clock_.inFixedStep = false;
  }

  // 3. updates
  scene_.RunPendingStarts();
  scene_.ForEachWithHook(kUpdateHook, [](Behaviour& behaviour) { behaviour.Update(); });

  // 4. routines, delayed calls, tweens
  routines_.ResumeFrameWaits();
  routines_.RunDueInvokes();
  ForEachSystem([this](WorldSystem& system) { system.AfterUpdate(clock_.deltaTime); });

  // 5. late updates, then the navigation crowd
  scene_.ForEachWithHook(kLateUpdateHook, [](Behaviour& behaviour) { behaviour.LateUpdate(); });
  ForEachSystem([this](WorldSystem& system) { system.AfterLateUpdate(clock_.deltaTime); });

  // 6. drawing
  ForEachSystem([](WorldSystem& system) { system.Render(); });

  // 7. end of frame
  routines_.ResumeEndOfFrameWaits();

  // 8. destruction, then a scene load asked for during the frame
  scene_.RemoveDestroyed();
  ticking_ = false;
  if (pendingScene_ >= 0) {
    // Cleared before loading, so the request is not served again next frame.
    const int index = std::exchange(pendingScene_, -1);
    LoadSceneNow(index);
  }
}

void World::RegisterScene(int index, SceneBuilder builder) { sceneBuilders_[index] = std::move(builder); }

bool World::LoadScene(int index) {
  if (sceneBuilders_.find(index) == sceneBuilders_.end()) {
    Log::Error("Scene {0} is not registered", index);
    return false;
  }
  if (ticking_) {
    // A later call in the same frame overwrites this one; true means accepted, not yet loaded.
    pendingScene_ = index;
  } else {
    LoadSceneNow(index);
  }
  return true;
}

void World::LoadSceneNow(int index) {
  // Handlers still see the old sceneIndex(). The first load has no scene to leave and raises
  // nothing.
  if (sceneIndex_ >= 0) sceneUnloading_.Raise(index);
  scene_.UnloadSceneObjects();
  sceneIndex_ = index;
  {
    // The inner braces end the build scope before sceneLoaded_ is raised.
    Scene::BuildScope scope(scene_);
    sceneBuilders_.at(index)(scene_);
  }
  sceneLoaded_.Raise(index);
}

void World::SetPaused(bool paused) {
  if (paused_ == paused) return;
  paused_ = paused;
  scene_.ForEachBehaviour([paused](Behaviour& behaviour) { behaviour.OnApplicationPause(paused); });
}

void World::Quit() {
  // quit_ is never cleared here, so behaviours are told once.
  if (quit_) return;
  quit_ = true;
  scene_.ForEachBehaviour([](Behaviour& behaviour) { behaviour.OnApplicationQuit(); });
}

}  // namespace platform
