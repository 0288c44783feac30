/*
 * Runs a game frame by frame: Tick advances the shared clock, then calls input, fixed steps,
 * updates, routines, late updates, drawing and cleanup in a fixed order. Behaviours and systems
 * read that clock through static Time values, so these are written before any hook runs. Scene
 * loads requested during a frame wait until its hooks have finished and destroyed objects are
 * gone.
 */
#include "platform/core/World.h"

#include <algorithm>
#include "platform/core/Check.h"
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace platform {

// The clock is static and outlives a world, so each new world must start it afresh.
void Time::Reset() {
  time_ = unscaledTime_ = fixedTime_ = realtime_ = 0.0;
  deltaTime_ = unscaledDeltaTime_ = 0.0f;
  fixedDeltaTime_ = 0.02f;
  timeScale_ = 1.0f;
  maximumDeltaTime_ = 1.0f / 3.0f;
  frameCount_ = 0;
  inFixedStep_ = false;
}

World::World() : scene_(*this) {
  // The earlier world is remembered so that the destructor can restore it; nested worlds must
  // therefore be destroyed in reverse order of creation.
  previous_ = current_;
  current_ = this;
  Time::Reset();
  Application::targetFrameRate_ = -1;
  Application::quitRequested_ = false;
}

World::~World() {
  // Objects go while this world is still current, so their teardown can reach it.
  scene_.DestroyAll();
  current_ = previous_;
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
  // A long stall is cut to the maximum, so a 2 s frame advances game time by only a third of a
  // second by default. Negative deltas count as zero.
  const float unscaled = std::min(std::max(realDeltaSeconds, 0.0f), Time::maximumDeltaTime_);
  Time::realtime_ += realDeltaSeconds;
  Time::unscaledDeltaTime_ = unscaled;
  Time::unscaledTime_ += unscaled;
  Time::deltaTime_ = unscaled * Time::timeScale_;
  Time::time_ += Time::deltaTime_;
  ++Time::frameCount_;

  // 1. input
  ForEachSystem([](WorldSystem& system) { system.PollInput(); });

  // 2. fixed steps
  scene_.RunPendingStarts();
  // Scaled time is accumulated, so a time scale of 0 also stops fixed steps.
  fixedAccumulator_ += Time::deltaTime_;
  // A 0.05 s frame with 0.02 s steps runs two and carries about 0.01 s into the next frame. The
  // check for a positive step prevents an endless loop.
  while (Time::fixedDeltaTime_ > 0.0f && fixedAccumulator_ >= Time::fixedDeltaTime_) {
    fixedAccumulator_ -= Time::fixedDeltaTime_;
    Time::fixedTime_ += Time::fixedDeltaTime_;
    // While set, Time::deltaTime() and time() report fixed values to the hooks, systems and
    // routines below.
    Time::inFixedStep_ = true;
    scene_.ForEachWithHook(kFixedUpdateHook, [](Behaviour& behaviour) { behaviour.FixedUpdate(); });
    ForEachSystem([](WorldSystem& system) { system.FixedStep(Time::fixedDeltaTime_); });
    routines_.ResumeFixedStepWaits();
    Time::inFixedStep_ = false;
  }

  // 3. updates
  scene_.RunPendingStarts();
  scene_.ForEachWithHook(kUpdateHook, [](Behaviour& behaviour) { behaviour.Update(); });

  // 4. routines, delayed calls, tweens
  routines_.ResumeFrameWaits();
  routines_.RunDueInvokes();
  ForEachSystem([](WorldSystem& system) { system.AfterUpdate(Time::deltaTime_); });

  // 5. late updates, then the navigation crowd
  scene_.ForEachWithHook(kLateUpdateHook, [](Behaviour& behaviour) { behaviour.LateUpdate(); });
  ForEachSystem([](WorldSystem& system) { system.AfterLateUpdate(Time::deltaTime_); });

  // 6. drawing
  ForEachSystem([](WorldSystem& system) { system.Render(); });

  // 7. end of frame
  routines_.ResumeEndOfFrameWaits();

  // 8. destruction, then a scene load asked for during the frame
  scene_.RemoveDestroyed();
  // Cleared before loading, so LoadScene calls made by the scene builder are not deferred.
  ticking_ = false;
  if (pendingScene_ >= 0) {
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
    // A later request in the same frame replaces this one.
    pendingScene_ = index;
  } else {
    LoadSceneNow(index);
  }
  return true;
}

void World::LoadSceneNow(int index) {
  scene_.UnloadSceneObjects();
  // Set before the builder runs, so it already sees the new index.
  sceneIndex_ = index;
  Scene::BuildScope scope(scene_);
  sceneBuilders_.at(index)(scene_);
}

void World::SetPaused(bool paused) {
  // Repeating the current state sends no callbacks.
  if (paused_ == paused) return;
  paused_ = paused;
  scene_.ForEachBehaviour([paused](Behaviour& behaviour) { behaviour.OnApplicationPause(paused); });
}

void World::Quit() {
  // Behaviours get the quit callback once, however often this is called.
  if (quit_) return;
  quit_ = true;
  scene_.ForEachBehaviour([](Behaviour& behaviour) { behaviour.OnApplicationQuit(); });
}

}  // namespace platform
