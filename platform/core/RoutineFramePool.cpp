#include "platform/core/RoutineFramePool.h"

#include <array>
#include <new>

namespace platform {

namespace {

constexpr std::size_t kSmallest = 64;
constexpr std::size_t kClasses = 8;  // 64 bytes .. 8 KiB

struct FreeNode {
  FreeNode* next;
};

struct Pool {
  std::array<FreeNode*, kClasses> free{};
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

}  // namespace

void* RoutineFramePool::Allocate(std::size_t size) {
  Pool& pool = ThePool();
  const std::size_t c = ClassOf(size);
  if (c == kClasses) {
    ++pool.heapBlocks;
    return ::operator new(size);
  }
  if (FreeNode* node = pool.free[c]) {
    pool.free[c] = node->next;
    return node;
  }
  ++pool.heapBlocks;
  return ::operator new(ClassBytes(c));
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
