#pragma once

#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

namespace platform {

// A first-in, first-out list for pools that turn their items over every
// frame. std::deque frees its front block and asks for a new back one as
// items go round; this keeps its room and asks the heap only when it is full.
// Items are kept in order from the oldest (front) to the newest (back).
template <typename T>
class RingQueue {
 public:
  template <typename Queue, typename Value>
  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = Value*;
    using reference = Value&;

    Iterator() = default;
    Iterator(Queue* queue, std::size_t index) : queue_(queue), index_(index) {}

    reference operator*() const { return (*queue_)[index_]; }
    pointer operator->() const { return &(*queue_)[index_]; }
    Iterator& operator++() {
      ++index_;
      return *this;
    }
    Iterator operator++(int) {
      Iterator before = *this;
      ++index_;
      return before;
    }
    bool operator==(const Iterator& other) const { return index_ == other.index_; }

   private:
    friend class RingQueue;
    Queue* queue_ = nullptr;
    std::size_t index_ = 0;
  };

  using iterator = Iterator<RingQueue, T>;
  using const_iterator = Iterator<const RingQueue, const T>;

  bool empty() const { return count_ == 0; }
  std::size_t size() const { return count_; }
  std::size_t capacity() const { return slots_.size(); }

  T& operator[](std::size_t index) { return slots_[Slot(index)]; }
  const T& operator[](std::size_t index) const { return slots_[Slot(index)]; }
  T& front() { return slots_[head_]; }
  const T& front() const { return slots_[head_]; }
  T& back() { return (*this)[count_ - 1]; }
  const T& back() const { return (*this)[count_ - 1]; }

  iterator begin() { return {this, 0}; }
  iterator end() { return {this, count_}; }
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, count_}; }

  void reserve(std::size_t capacity) {
    if (capacity > slots_.size()) Regrow(capacity);
  }

  void push_back(T value) {
    if (count_ == slots_.size()) Regrow(slots_.empty() ? kFirstCapacity : slots_.size() * 2);
    slots_[Slot(count_)] = std::move(value);
    ++count_;
  }

  void pop_front() {
    // The slot lets go of what it held (a handle, a string) now, not when it
    // is next written.
    slots_[head_] = T{};
    head_ = Slot(1);
    --count_;
  }

  // Keeps the order of the others; returns the item that took its place.
  iterator erase(const_iterator position) {
    for (std::size_t index = position.index_; index + 1 < count_; ++index) {
      (*this)[index] = std::move((*this)[index + 1]);
    }
    back() = T{};
    --count_;
    return {this, position.index_};
  }
  iterator erase(iterator position) { return erase(const_iterator{this, position.index_}); }

  // Keeps the room.
  void clear() {
    while (!empty()) pop_front();
    head_ = 0;
  }

 private:
  static constexpr std::size_t kFirstCapacity = 8;

  std::size_t Slot(std::size_t index) const {
    const std::size_t slot = head_ + index;
    return slot < slots_.size() ? slot : slot - slots_.size();
  }

  // Unwraps the items into the front of the new room.
  void Regrow(std::size_t capacity) {
    std::vector<T> slots(capacity);
    for (std::size_t index = 0; index < count_; ++index) slots[index] = std::move((*this)[index]);
    slots_ = std::move(slots);
    head_ = 0;
  }

  std::vector<T> slots_;
  std::size_t head_ = 0;
  std::size_t count_ = 0;
};

}  // namespace platform
