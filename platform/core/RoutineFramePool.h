#pragma once

#include <cstddef>

namespace platform {

// Coroutine frames of timed routines come from here, so starting a routine
// in play reuses a freed frame instead of asking the heap. Frames are kept
// in free lists by size class, taken from the heap in blocks of many, and
// never returned to it.
class RoutineFramePool {
 public:
  static void* Allocate(std::size_t size);
  static void Release(void* frame, std::size_t size) noexcept;

  // Blocks taken from the heap so far (each holds many frames); benchmarks
  // and tests watch it settle.
  static std::size_t HeapBlocks();
};

}  // namespace platform
