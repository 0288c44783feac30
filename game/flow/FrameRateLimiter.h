#pragma once

#include <chrono>
#include <functional>

#include "platform/core/Behaviour.h"

namespace game {

// Holds the frame rate down to MaxFrames by sleeping on the main thread at
// the end of each frame's updates; from 60 up it does nothing, so the
// default leaves the rate alone. A frame's length is timed from the end of
// the previous sleep, so the sleep itself is not counted as work and the
// rate settles at the cap instead of swinging round it.
class FrameRateLimiter : public platform::Behaviour {
 public:
  static constexpr float kMinFrames = 4.0f;
  static constexpr float kNoLimitFrom = 60.0f;

  float MaxFrames = 9999.0f;
  // Tests record the sleeps instead.
  std::function<void(std::chrono::milliseconds)> sleep;

  // The whole milliseconds to sleep after a frame that took
  // `frameMilliseconds`, under a cap of `maxFrames` (already at least 4); 0
  // when the frame is already long enough.
  static int SleepMilliseconds(float maxFrames, float frameMilliseconds);

  void Update() override;

 private:
  std::chrono::steady_clock::time_point frameStart_ = std::chrono::steady_clock::now();
};

}  // namespace game
