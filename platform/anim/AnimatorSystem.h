#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/WorldSystem.h"

namespace platform {

class Animator;
class World;

// Steps a world's enabled animators after Update and the routines (frame
// step 4), all at one point of the frame, whatever order their objects
// were made in. Animators join when enabled and leave when disabled.
class AnimatorSystem : public WorldSystem {
 public:
  // The world's animator system, added on first use. Adding a system while
  // the world walks its systems is not safe, so the first animator should
  // not be enabled from inside another system's hook; the game adds this
  // system up front.
  static AnimatorSystem& Of(World& world);

  int animatorCount() const { return liveCount_; }

  void AfterUpdate(float deltaTime) override;

 private:
  friend class Animator;

  void Add(Animator& animator);
  void Remove(Animator& animator);
  // Logs only the first miss of each parameter in this world.
  bool FirstMiss(int id);

  std::vector<Animator*> animators_;
  std::vector<int> missedParameters_;
  int liveCount_ = 0;
  bool stepping_ = false;
  bool holes_ = false;
};

}  // namespace platform
