#pragma once

#include <cstdint>

namespace platform {

// The desktop's real clock. A frame's time is capped, so a stall (a
// breakpoint, a window being dragged) moves the game one short step on
// instead of a leap that would tunnel bullets through zombies.
class SdlFrameClock {
 public:
  static constexpr float kMaxFrameSeconds = 0.1f;

  SdlFrameClock();

  // Seconds since the previous call, capped; the first call gives 0.
  float Next();
  // Sleeps away what is left of a frame of 1/framesPerSecond since the last
  // Next, for windows whose swaps do not wait for the display.
  void WaitForFrameEnd(int framesPerSecond) const;

 private:
  double SecondsSince(std::uint64_t counter) const;

  std::uint64_t frequency_;
  std::uint64_t last_ = 0;
};

}  // namespace platform
