#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <utility>

#include "game/combat/RobotTypes.h"
#include "game/combat/UnitKinds.h"

namespace game {

// A count per zombie kind, kept in place: planning a level's pools at every
// preparation asks nothing of the heap. A kind counts as listed once its
// count is above zero; walking the counts visits the listed kinds in value
// order, as (kind, count) pairs. Kinds outside the game's list are ignored.
class ZombieCounts {
 public:
  using ZombieType = RobotKinds::ZombieType;
  using Entry = std::pair<ZombieType, std::int32_t>;

  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Entry;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = Entry;

    Iterator() = default;
    Iterator(const ZombieCounts* counts, std::size_t index) : counts_(counts), index_(index) { SkipUnlisted(); }
    Entry operator*() const { return {UnitKinds::zombies[index_], counts_->counts_[index_]}; }
    Iterator& operator++() {
      ++index_;
      SkipUnlisted();
      return *this;
    }
    Iterator operator++(int) {
      Iterator before = *this;
      ++*this;
      return before;
    }
    bool operator==(const Iterator& other) const { return index_ == other.index_; }

   private:
    void SkipUnlisted() {
      while (index_ < kKinds && counts_->counts_[index_] <= 0) ++index_;
    }
    const ZombieCounts* counts_ = nullptr;
    std::size_t index_ = kKinds;
  };

  ZombieCounts() = default;
  ZombieCounts(std::initializer_list<Entry> entries) {
    for (const auto& [kind, count] : entries) (*this)[kind] = count;
  }

  // A kind outside the list reads 0 and writes nowhere.
  std::int32_t& operator[](ZombieType kind) {
    ignored_ = 0;
    return Known(kind) ? counts_[Index(kind)] : ignored_;
  }
  std::int32_t at(ZombieType kind) const { return Known(kind) ? counts_[Index(kind)] : 0; }
  bool contains(ZombieType kind) const { return at(kind) > 0; }
  bool empty() const { return begin() == end(); }

  Iterator begin() const { return {this, 0}; }
  Iterator end() const { return {this, kKinds}; }

  bool operator==(const ZombieCounts& other) const {
    for (std::size_t i = 0; i < kKinds; ++i) {
      if (std::max(counts_[i], 0) != std::max(other.counts_[i], 0)) return false;
    }
    return true;
  }

 private:
  static constexpr std::size_t kKinds = UnitKinds::zombies.size();

  static std::size_t Index(ZombieType kind) { return static_cast<std::size_t>(kind); }
  static bool Known(ZombieType kind) { return static_cast<std::int32_t>(kind) >= 0 && Index(kind) < kKinds; }

  std::array<std::int32_t, kKinds> counts_{};
  std::int32_t ignored_ = 0;
};

}  // namespace game
