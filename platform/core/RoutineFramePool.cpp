#include "platform/core/RoutineFramePool.h"

#include <array>
#include <cstddef>
#include <new>

namespace platform {

namespace {

constexpr std::size_t kSmallest = 64;
constexpr std::size_t kClasses = 8;  // 64 bytes .. 8 KiB

struct FreeNode {
  FreeNode* next;
};

// A class out of frames takes as many again as it has made in one block,
// and its first block is 16 KiB (256 frames of 64 bytes, 2 of 8 KiB): a wave
// with dozens of health bars easing at once fits in the first, and a new
// largest number of routines alive at once asks the heap only when that
// number doubles.
constexpr std::size_t kFirstBlockBytes = 16 * 1024;

struct Pool {
  std::array<FreeNode*, kClasses> free{};
  std::array<std::size_t, kClasses> made{};
  std::size_t heapBlocks = 0;
};

Pool& ThePool() {
  static Pool pool;
  return pool;
}

// Returns kClasses for frames too large to pool.
std::size_t ClassOf(std::size_t size) {
  std::size_t classSize = kSmallest;
  for (std::size_t c = 0; c < kClasses; ++c, classSize *= 2) {
    if (size <= classSize) return c;
  }
  return kClasses;
}

std::size_t ClassBytes(std::size_t sizeClass) { return kSmallest << sizeClass; }

// The block is never given back: its frames go round the free list for as
// long as the program runs.
void Refill(Pool& pool, std::size_t sizeClass) {
  const std::size_t bytes = ClassBytes(sizeClass);
  const std::size_t count = pool.made[sizeClass] > 0 ? pool.made[sizeClass] : kFirstBlockBytes / bytes;
  auto* block = static_cast<std::byte*>(::operator new(count * bytes));
  ++pool.heapBlocks;
  pool.made[sizeClass] += count;
  for (std::size_t i = count; i-- > 0;) {
    auto* node = reinterpret_cast<FreeNode*>(block + i * bytes);
    node->next = pool.free[sizeClass];
    pool.free[sizeClass] = node;
  }
}

}  // namespace

void* RoutineFramePool::Allocate(std::size_t size) {
  Pool& pool = ThePool();
  const std::size_t c = ClassOf(size);
  if (c == kClasses) {
    ++pool.heapBlocks;
    return ::operator new(size);
  }
  if (!pool.free[c]) Refill(pool, c);
  FreeNode* node = pool.free[c];
  pool.free[c] = node->next;
  return node;
}

void RoutineFramePool::Release(void* frame, std::size_t size) noexcept {
  if (!frame) return;
  const std::size_t c = ClassOf(size);
  if (c == kClasses) {
    ::operator delete(frame);
    return;
  }
  Pool& pool = ThePool();
  auto* node = static_cast<FreeNode*>(frame);
  node->next = pool.free[c];
  pool.free[c] = node;
}

std::size_t RoutineFramePool::HeapBlocks() { return ThePool().heapBlocks; }

}  // namespace platform
