#pragma once

#include <string>
#include <vector>

#include "platform/anim/AnimatorCondition.h"

namespace platform {

// A way out of `from` (any state when empty) into `to`, taken in the first
// frame in which every condition holds and, with `hasExitTime`, the source
// state has played up to `exitTime` (normalized). Below 1 on a looping state
// the exit time is a point of every cycle, and the transition goes only in
// the frame after the playhead passed it. The triggers it tests are
// consumed when it is taken. Nothing is cross-faded: the target starts at once and
// `duration` seconds of playback only report IsInTransition, during which
// no other transition starts.
struct AnimatorTransition {
  std::string from{};
  std::string to{};
  std::vector<AnimatorCondition> conditions{};
  bool hasExitTime = false;
  float exitTime = 1.0f;
  float duration = 0.0f;
  // Any-state transitions only: whether it may restart the state it leads to.
  bool canTransitionToSelf = false;
};

}  // namespace platform
