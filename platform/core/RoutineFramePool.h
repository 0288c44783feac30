#pragma once

#include <cstddef>

namespace platform {

// Coroutine frames of timed routines come from here, so starting a routine
// in play reuses a freed frame instead of asking the heap. Frames are kept
// in free lists by size class and never returned to the heap.
class RoutineFramePool {
 public:
  static void* Allocate(std::size_t size);
  static void Release(void* frame, std::size_t size) noexcept;

  // Blocks taken from the heap so far; benchmarks and tests watch it settle.
  static std::size_t HeapBlocks();
};

}  // namespace platform
