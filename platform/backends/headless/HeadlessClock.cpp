#include "platform/backends/headless/HeadlessClock.h"

#include <cmath>

#include "platform/core/World.h"

namespace platform {

void HeadlessClock::Frames(int count) {
  for (int i = 0; i < count; ++i) world_.Tick(kFrameSeconds);
}

int HeadlessClock::Seconds(float seconds) {
  // Rounded to whole frames first, so 0.75 s is exactly 45 frames rather than
  // whatever float summation of 1/60 happens to reach.
  const int frames = static_cast<int>(std::ceil(seconds / kFrameSeconds - 1e-3f));
  Frames(frames);
  return frames;
}

}  // namespace platform
