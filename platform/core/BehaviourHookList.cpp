/*
 * Keeps entries sorted by creation number and finds them by binary search, even while a walk is in
 * progress. Add refills a hole or inserts, Remove only blanks an entry so that no index shifts
 * under the walker, and SweepHoles closes the gaps later, outside a walk.
 */
#include "platform/core/BehaviourHookList.h"

#include <algorithm>

namespace platform {

std::size_t BehaviourHookList::Find(std::uint64_t order) const {
  const auto at = std::lower_bound(entries_.begin(), entries_.end(), order,
                                   [](const Entry& entry, std::uint64_t wanted) { return entry.order < wanted; });
  return static_cast<std::size_t>(at - entries_.begin());
}

void BehaviourHookList::Add(Behaviour& behaviour, std::uint64_t order) {
  if (entries_.empty() || entries_.back().order < order) {
    entries_.push_back({&behaviour, order});
    return;
  }
  const std::size_t at = Find(order);
  if (at < entries_.size() && entries_[at].order == order) {
    // Adding an entry that is already live must not touch the hole count; only refilling a blank
    // one does.
    if (!entries_[at].behaviour) --holes_;
    entries_[at].behaviour = &behaviour;
    return;
  }
  entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(at), Entry{&behaviour, order});
  // The entry under the walker moved one place on.
  if (walking_ && at <= cursor_) ++cursor_;
}

void BehaviourHookList::Remove(std::uint64_t order) {
  const std::size_t at = Find(order);
  if (at == entries_.size() || entries_[at].order != order || !entries_[at].behaviour) return;
  entries_[at].behaviour = nullptr;
  ++holes_;
}

void BehaviourHookList::SweepHoles() {
  // Sweeps only past half: 5 holes in 10 entries stay, 6 go.
  if (walking_ || holes_ * 2 <= entries_.size()) return;
  std::erase_if(entries_, [](const Entry& entry) { return entry.behaviour == nullptr; });
  holes_ = 0;
}

void BehaviourHookList::Clear() {
  entries_.clear();
  holes_ = 0;
}

}  // namespace platform
