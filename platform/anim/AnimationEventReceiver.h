#pragma once

namespace platform {

class Animator;
struct AnimationEvent;

// Implemented by behaviours that want the animation events of the animator
// on their own object (one animator per object). The animator finds its
// receivers when it first raises an event (or earlier, through
// Animator::FindReceivers) and again when the object's components change; a
// receiver that goes away unlinks itself.
class AnimationEventReceiver {
 public:
  virtual void OnAnimationEvent(const AnimationEvent& event) = 0;

 protected:
  AnimationEventReceiver() = default;
  AnimationEventReceiver(const AnimationEventReceiver&) = delete;
  AnimationEventReceiver& operator=(const AnimationEventReceiver&) = delete;
  ~AnimationEventReceiver();

 private:
  friend class Animator;
  Animator* animator_ = nullptr;
};

}  // namespace platform
