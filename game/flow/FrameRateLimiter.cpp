/*
 * Sleeps off the spare time of a frame under a low cap, timing frames with a steady clock rather
 * than game time.
 */
#include "game/flow/FrameRateLimiter.h"

#include <thread>

namespace game {

int FrameRateLimiter::SleepMilliseconds(float maxFrames, float frameMilliseconds) {
  // Under a cap of 30, a 10 ms frame leaves 33.3 - 10, cut to 23 ms.
  const auto milliseconds = static_cast<int>(1000.0f / maxFrames - frameMilliseconds);
  return milliseconds > 0 ? milliseconds : 0;
}

void FrameRateLimiter::Update() {
  using Clock = std::chrono::steady_clock;
  if (MaxFrames < kMinFrames) MaxFrames = kMinFrames;
  const Clock::time_point now = Clock::now();
  const std::chrono::duration<float, std::milli> frame = now - frameStart_;
  // Restarted even when no limit applies, so a cap set later measures one frame.
  frameStart_ = now;
  if (MaxFrames >= kNoLimitFrom) return;
  const int milliseconds = SleepMilliseconds(MaxFrames, frame.count());
  if (milliseconds <= 0) return;
  const std::chrono::milliseconds pause(milliseconds);
  if (sleep) {
    sleep(pause);
  } else {
    std::this_thread::sleep_for(pause);
  }
  frameStart_ = Clock::now();
}

}  // namespace game
