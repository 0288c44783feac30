/*
 * Measures frame times with SDL's performance counter; WaitForFrameEnd counts from the latest
 * Next.
 */
#include "platform/backends/sdl/SdlFrameClock.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace platform {

SdlFrameClock::SdlFrameClock() : frequency_(SDL_GetPerformanceFrequency()) {}

float SdlFrameClock::Next() {
  const std::uint64_t now = SDL_GetPerformanceCounter();
  // The first call has nothing to measure from and gives 0.
  const double seconds = last_ == 0 ? 0.0 : SecondsSince(last_);
  last_ = now;
  // Caps a long stall, so one frame cannot jump far ahead.
  return std::min(static_cast<float>(seconds), kMaxFrameSeconds);
}

void SdlFrameClock::WaitForFrameEnd(int framesPerSecond) const {
  if (framesPerSecond <= 0 || last_ == 0) return;
  const double frame = 1.0 / framesPerSecond;
  // At 50 frames per second with 8 ms used, 12 ms are left and it sleeps about 11.
  const double left = frame - SecondsSince(last_);
  // SDL_Delay sleeps at least as long as asked; stop a millisecond short.
  if (left > 0.002) SDL_Delay(static_cast<Uint32>((left - 0.001) * 1000.0));
}

double SdlFrameClock::SecondsSince(std::uint64_t counter) const {
  return static_cast<double>(SDL_GetPerformanceCounter() - counter) / static_cast<double>(frequency_);
}

}  // namespace platform
