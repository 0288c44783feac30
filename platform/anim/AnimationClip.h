#pragma once

#include <string>
#include <vector>

#include "platform/anim/AnimationEvent.h"

namespace platform {

// A clip as the animator sees it: only its timing and its events. The poses
// belong to the renderer's model; the animator never touches them.
struct AnimationClip {
  std::string name{};
  float length = 1.0f;  // seconds at speed 1
  bool loop = false;
  std::vector<AnimationEvent> events{};
};

}  // namespace platform
