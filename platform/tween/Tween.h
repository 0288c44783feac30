#pragma once

#include <cstdint>
#include <functional>

#include "platform/tween/Ease.h"

namespace platform {

class GameObject;
class TweenSystem;
struct TweenRecord;

enum class LoopType : std::uint8_t {
  // Every cycle plays from the start value to the end value.
  Restart,
  // Cycles alternate there and back; the way back is the way there played
  // in reverse, ease included.
  Yoyo,
};

// A checked handle to a running tween: the pool slot plus the generation the
// slot had when the tween started. Once the tween finishes or is killed the
// handle goes stale and every call on it does nothing, so holding one past
// the tween's end is safe. A default handle is stale from the start. A
// handle must not outlive the world whose tweens it points into.
//
// Setters return the handle so they chain:
//   Tweens::Scale(t, Vector3::zero(), 0.3f).SetEase(Ease::InBack).OnComplete(...);
class Tween {
 public:
  Tween() = default;

  // OutQuad unless set.
  Tween SetEase(Ease ease) const;
  // Seconds before the tween starts; takes effect only before it started.
  // Start values are read when the delay ends, so a delayed move starts from
  // wherever the object is by then.
  Tween SetDelay(float seconds) const;
  // loops counts whole cycles (1 plays once); -1 (any negative) repeats
  // until killed; 0 counts as 1.
  Tween SetLoops(int loops, LoopType type = LoopType::Restart) const;
  // Runs once, after the final value is applied; not when killed without
  // completing. Replaces any callback set before.
  Tween OnComplete(std::function<void()> callback) const;
  // True: advance by unscaled frame time, so pausing the game by time scale
  // does not stop it (menus of a paused game).
  Tween SetUpdate(bool unscaledTime) const;
  // The key Kill(target) matches. Tweens on a transform start with the
  // transform as target, tweens on a colour field with the field.
  Tween SetTarget(const void* target) const;
  // Killed silently when this object is destroyed; for value tweens whose
  // getter or setter reach into the object.
  Tween SetOwner(const GameObject& owner) const;

  // With complete, jumps to the final value and runs the callback first.
  void Kill(bool complete = false) const;
  void Complete() const { Kill(true); }
  void Pause() const;
  void Play() const;

  bool IsActive() const;
  // Active and not paused; a tween waiting out its delay is playing.
  bool IsPlaying() const;
  // Seconds into the current cycle, delay excluded; 0 once stale.
  float Elapsed() const;
  // Seconds of one cycle; 0 once stale.
  float Duration() const;

 private:
  friend class TweenSystem;
  friend class Tweens;
  Tween(TweenSystem* system, std::uint32_t index, std::uint32_t generation)
      : system_(system), index_(index), generation_(generation) {}
  // Null once stale.
  TweenRecord* Record() const;

  TweenSystem* system_ = nullptr;
  std::uint32_t index_ = 0;
  std::uint32_t generation_ = 0;
};

}  // namespace platform
