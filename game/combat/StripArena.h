#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace game {

// Memory for the lane strips' lists, taken from the heap in blocks that
// double in size and given back only with the arena. The lists grow, all of
// them at once, while a wave's zombies are being made; from the general heap
// the room each growth gives back would be taken by the next zombies'
// objects and components, spreading the crowd thinly over the whole heap and
// slowing every walk over it (a frame with 5,000 zombies took up to twice as
// long). Here the lists stay among themselves, away from the units.
class StripArena {
 public:
  StripArena() = default;
  StripArena(const StripArena&) = delete;
  StripArena& operator=(const StripArena&) = delete;

  void* Allocate(std::size_t bytes, std::size_t alignment) {
    std::size_t skip = Misalignment(alignment);
    if (skip + bytes > left_) {
      const std::size_t size = std::max(nextBlock_, bytes + alignment);
      blocks_.emplace_back(new std::byte[size]);
      next_ = blocks_.back().get();
      left_ = size;
      nextBlock_ = size * 2;
      skip = Misalignment(alignment);
    }
    std::byte* const at = next_ + skip;
    next_ = at + bytes;
    left_ -= skip + bytes;
    return at;
  }

 private:
  std::size_t Misalignment(std::size_t alignment) const {
    const auto address = reinterpret_cast<std::uintptr_t>(next_);
    return (alignment - address % alignment) % alignment;
  }

  std::vector<std::unique_ptr<std::byte[]>> blocks_;
  std::byte* next_ = nullptr;
  std::size_t left_ = 0;
  std::size_t nextBlock_ = 4096;
};

// Hands a list's memory out of a StripArena; giving it back is left to the
// arena.
template <typename T>
class StripAllocator {
 public:
  using value_type = T;

  explicit StripAllocator(StripArena& arena) : arena_(&arena) {}
  template <typename U>
  StripAllocator(const StripAllocator<U>& other) : arena_(other.arena()) {}  // NOLINT: rebinding is implicit

  T* allocate(std::size_t count) { return static_cast<T*>(arena_->Allocate(count * sizeof(T), alignof(T))); }
  void deallocate(T*, std::size_t) {}
  StripArena* arena() const { return arena_; }

  template <typename U>
  bool operator==(const StripAllocator<U>& other) const {
    return arena_ == other.arena();
  }

 private:
  StripArena* arena_;
};

template <typename T>
using StripList = std::vector<T, StripAllocator<T>>;

}  // namespace game
