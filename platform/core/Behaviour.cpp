/*
 * Carries out a behaviour's requests by handing them to its scene, which runs the enable and
 * disable hooks, and to the world's routines, passing itself as the owner where a call covers its
 * own routines or invokes.
 */
#include "platform/core/Behaviour.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"

namespace platform {

World& Behaviour::world() const { return gameObject().scene().world(); }

bool Behaviour::isActiveAndEnabled() const { return enabled_ && enableCalled_; }

void Behaviour::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  Scene& scene = gameObject().scene();
  // The hook lists are synced with the flag even when the guard below keeps the enable and disable
  // hooks from running.
  scene.SyncHookLists(*this);
  if (scene.building() || !awoken_ || IsDestroyRequested()) return;
  if (value) {
    // In an inactive hierarchy only the flag and the lists are brought up to date; OnEnable is not
    // run from here.
    if (gameObject().activeInHierarchy()) scene.RunEnable(*this);
  } else {
    scene.RunDisable(*this);
  }
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
  if (!gameObject().activeInHierarchy() || IsDestroyRequested()) {
    Log::Warning("Routine couldn't be started because the game object '{0}' is inactive", gameObject().name());
    return {};
  }
  return world().routines().Start(std::move(routine), this);
}

void Behaviour::StopRoutine(RoutineHandle handle) { world().routines().Stop(handle); }

void Behaviour::StopAllRoutines() { world().routines().StopAll(this); }

void Behaviour::Invoke(std::function<void()> call, float delaySeconds) {
  world().routines().Invoke(this, std::move(call), delaySeconds);
}

void Behaviour::CancelInvoke() { world().routines().CancelInvokes(this); }

bool Behaviour::IsInvoking() const { return world().routines().IsInvoking(this); }

}  // namespace platform
