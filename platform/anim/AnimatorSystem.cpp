/*
 * Keeps the joined animators in one array and steps them in a single pass. Each animator stores
 * its own slot, so Remove needs no search. Outside a pass the last entry fills the gap; during one
 * the slot is only blanked, as moving entries could make the pass miss an animator.
 */
#include "platform/anim/AnimatorSystem.h"

#include <algorithm>

#include "platform/anim/Animator.h"
#include "platform/core/World.h"

namespace platform {

AnimatorSystem& AnimatorSystem::Of(World& world) {
  if (AnimatorSystem* system = world.GetSystem<AnimatorSystem>()) return *system;
  return world.AddSystem<AnimatorSystem>();
}

void AnimatorSystem::AfterUpdate(float deltaTime) {
  // Event handlers may enable or disable animators: those that join wait
  // for the next frame, those that leave are blanked and swept afterwards.
  stepping_ = true;
  const std::size_t count = animators_.size();
  // Goes by index because Add may reallocate the array during a step.
  for (std::size_t i = 0; i < count; ++i) {
    if (Animator* animator = animators_[i]) animator->Step(deltaTime);
  }
  stepping_ = false;
  if (!holes_) return;
  std::size_t kept = 0;
  for (Animator* animator : animators_) {
    if (!animator) continue;
    animator->systemSlot_ = kept;
    animators_[kept++] = animator;
  }
  animators_.resize(kept);
  holes_ = false;
}

void AnimatorSystem::Add(Animator& animator) {
  animator.systemSlot_ = animators_.size();
  animators_.push_back(&animator);
  ++liveCount_;
}

void AnimatorSystem::Remove(Animator& animator) {
  const std::size_t slot = animator.systemSlot_;
  --liveCount_;
  if (stepping_) {
    animators_[slot] = nullptr;
    holes_ = true;
    return;
  }
  // Removing slot 1 of 4 moves the animator in slot 3 to slot 1; removing the last one just pops
  // it.
  Animator* last = animators_.back();
  animators_[slot] = last;
  last->systemSlot_ = slot;
  animators_.pop_back();
}

bool AnimatorSystem::FirstMiss(int id) {
  if (std::find(missedParameters_.begin(), missedParameters_.end(), id) != missedParameters_.end()) return false;
  missedParameters_.push_back(id);
  return true;
}

}  // namespace platform
