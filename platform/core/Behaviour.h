#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector2.h"

namespace platform {

class World;

// The per-frame hooks a behaviour's class implements, found when it is
// added (GameObject::AddComponent), so a frame walks each hook's own list.
enum BehaviourHook : std::uint8_t {
  kFixedUpdateHook = 1 << 0,
  kUpdateHook = 1 << 1,
  kLateUpdateHook = 1 << 2,
  kEveryFrameHook = kFixedUpdateHook | kUpdateHook | kLateUpdateHook,
};

// A scene behaviour: the engine calls its hooks through the lifecycle
// described in docs/ARCHITECTURE.md. Override only what you need.
class Behaviour : public Component {
 public:
  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  bool isActiveAndEnabled() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}
  // A press on this object's collider, after the interface declined it.
  virtual void OnTap() {}
  // The pointer's hold on this object: the press (after OnTap), each move
  // while held and the release, in screen pixels. They stop for good at
  // the first move or release that finds the object destroyed or inactive.
  virtual void OnPointerPress(Vector2 /*screenPoint*/) {}
  virtual void OnPointerDrag(Vector2 /*screenPoint*/) {}
  virtual void OnPointerRelease(Vector2 /*screenPoint*/) {}

  // Refused with a warning while the object is inactive, as a routine there
  // could never be resumed.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();
  void Invoke(std::function<void()> call, float delaySeconds);
  void CancelInvoke();
  bool IsInvoking() const;

  // Subscribes for as long as this behaviour stays enabled: call it from
  // OnEnable. Disabling leaves the event the way Unsubscribe does (a raise
  // under way still reaches the handler); destruction cuts it at once.
  template <typename... Args, typename Handler>
  void Listen(Event<Args...>& event, Handler&& handler) {
    whileEnabled_.push_back(event.Listen(std::forward<Handler>(handler)));
  }
  // Subscribes until this behaviour is destroyed, enabled or not.
  template <typename... Args, typename Handler>
  void ListenUntilDestroyed(Event<Args...>& event, Handler&& handler) {
    untilDestroyed_.push_back(event.Listen(std::forward<Handler>(handler)));
  }
  // Room for this many Listen subscriptions, for a pool making a copy that
  // subscribes on every hand-out: its first hand-out in play grows no list.
  void ReserveListening(std::size_t count) { whileEnabled_.reserve(count); }

  World& world() const;

 private:
  friend class GameObject;
  friend class Scene;
  friend class World;
  friend class RoutineScheduler;

  // Set by the scene: the place in the frame's walks, and whether the
  // behaviour is in its hooks' lists now.
  std::uint64_t order_ = 0;
  // Where the scene's list of behaviours holds it, so leaving costs no search.
  std::size_t sceneIndex_ = 0;
  std::uint8_t hooks_ = kEveryFrameHook;
  bool listed_ = false;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableCalled_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  // Kept by the scheduler: the routines it runs for this behaviour and its
  // delayed calls not yet made, so one without any costs no search when it
  // is disabled or destroyed.
  std::uint32_t routineCount_ = 0;
  std::uint32_t pendingInvokes_ = 0;
  std::vector<Subscription> whileEnabled_;
  // The first this many of whileEnabled_ were released when the behaviour
  // was disabled, kept so that destroying it later in the same raise still
  // cuts them. One list for both, so a pooled object going out and back
  // reuses its room rather than moving its subscriptions into another.
  std::size_t released_ = 0;
  std::vector<Subscription> untilDestroyed_;
};

}  // namespace platform
