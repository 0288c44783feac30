#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

class Behaviour;

// The behaviours that are live (started, enabled, active, not being
// destroyed) and implement one per-frame hook, in creation order. A frame
// walks only these, so parked pool objects and behaviours without the hook
// cost nothing.
//
// Entries are keyed by the behaviour's creation number. Leaving the list
// leaves a hole that keeps the number, so a pooled object parked and handed
// out again takes its old place back without moving anything; holes are
// swept out at the end of a frame once they outnumber the live entries.
//
// A walk may see the list change under it: it goes by index and notes
// insertions before its position. Like a walk over every behaviour as it
// stood at the start, it reaches a behaviour that joins after its position
// if that behaviour existed when the walk began, and no behaviour made
// during the walk.
class BehaviourHookList {
 public:
  // Room for more behaviours than a level holds, parked pools included, so
  // a busy wave's bullets joining past the largest count so far do not grow
  // the list in play.
  BehaviourHookList() { entries_.reserve(kRoomAtStart); }

  void Add(Behaviour& behaviour, std::uint64_t order);
  void Remove(std::uint64_t order);
  // Drops the holes when they outnumber the live entries; never during a walk.
  void SweepHoles();
  void Clear();

  template <typename Call>
  void Walk(std::uint64_t ordersBelow, Call&& call) {
    walking_ = true;
    for (cursor_ = 0; cursor_ < entries_.size(); ++cursor_) {
      const Entry entry = entries_[cursor_];
      if (entry.order >= ordersBelow) break;
      if (entry.behaviour) call(*entry.behaviour);
    }
    walking_ = false;
  }

  std::size_t liveCount() const { return entries_.size() - holes_; }

 private:
  static constexpr std::size_t kRoomAtStart = 4096;

  struct Entry {
    Behaviour* behaviour;
    std::uint64_t order;
  };

  std::size_t Find(std::uint64_t order) const;

  std::vector<Entry> entries_;
  std::size_t holes_ = 0;
  std::size_t cursor_ = 0;
  bool walking_ = false;
};

}  // namespace platform
