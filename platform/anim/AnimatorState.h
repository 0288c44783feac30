#pragma once

#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"

namespace platform {

// One state of a controller. A state either plays `clip`, or, when `blend`
// is filled, blends the clips of `blend` by the float `blendParameter`: the
// state's length is weighted between the two clips around the value and its
// events come from the nearer of them. A blend state loops when its first
// clip does.
struct AnimatorState {
  struct BlendMotion {
    float threshold = 0.0f;
    AnimationClip clip{};
  };

  std::string name{};
  AnimationClip clip{};
  float speed = 1.0f;
  // Optional float parameter multiplying `speed`.
  std::string speedParameter{};
  std::string blendParameter{};
  std::vector<BlendMotion> blend{};
};

}  // namespace platform
