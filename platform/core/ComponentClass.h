#pragma once

#include <array>
#include <atomic>
#include <cstdint>

namespace platform {

// A small number for each component class, handed out the first time the
// class is added or asked for; 0 is never one.
using ComponentTypeId = std::uint32_t;

ComponentTypeId NextComponentTypeId();

template <typename T>
ComponentTypeId ComponentTypeIdOf() {
  static const ComponentTypeId id = NextComponentTypeId();
  return id;
}

// What the component lookup has learnt about one concrete class: its own id
// and, for the other classes it was asked for, whether it is one of them.
// RTTI answers each question once per class; after that the lookup is a
// compare or a short scan. The answers are atomic so that two scenes on two
// threads may share them.
class ComponentClass {
 public:
  enum class Answer : std::uint8_t { Unknown, Yes, No };

  explicit ComponentClass(ComponentTypeId id) : id_(id) {}
  ComponentClass(const ComponentClass&) = delete;
  ComponentClass& operator=(const ComponentClass&) = delete;

  ComponentTypeId id() const { return id_; }
  // In the header: the lookup asks this for every component it passes.
  Answer Find(ComponentTypeId asked) const {
    for (const auto& slot : answers_) {
      const std::uint32_t value = slot.load(std::memory_order_relaxed);
      if (value == 0) return Answer::Unknown;
      if (value >> 1 == asked) return (value & 1) != 0 ? Answer::Yes : Answer::No;
    }
    return Answer::Unknown;
  }
  // Past the last free slot the answer is not kept, and the lookup keeps
  // asking RTTI for that class: slower, never wrong.
  void Remember(ComponentTypeId asked, bool isOne);

 private:
  static constexpr std::size_t kSlots = 16;
  // Each slot holds asked << 1 | isOne; 0 marks the end of the used slots.
  std::array<std::atomic<std::uint32_t>, kSlots> answers_{};
  ComponentTypeId id_;
};

template <typename T>
ComponentClass& ComponentClassOf() {
  static ComponentClass record(ComponentTypeIdOf<T>());
  return record;
}

}  // namespace platform
