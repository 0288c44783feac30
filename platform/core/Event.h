#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>

namespace platform {

// Identifies one subscription; the subscriber keeps it and hands it back to
// unsubscribe (typically subscribe in OnEnable, unsubscribe in OnDisable).
struct EventToken {
  std::uint64_t id = 0;
  constexpr bool IsNull() const { return id == 0; }
};

// A multicast event. Subscribers are called synchronously in the order they
// subscribed. The list a raise walks is the one that stood when the raise
// began: a handler that subscribes or unsubscribes changes the next raise,
// never the current one. Raising allocates nothing.
template <typename... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  EventToken Subscribe(Handler handler) {
    const std::uint64_t id = ++nextId_;
    entries_.push_back({id, ++stamp_, kAlive, std::move(handler)});
    return {id};
  }

  // Resets the token; unknown or null tokens are ignored.
  void Unsubscribe(EventToken& token) {
    if (token.IsNull()) return;
    for (Entry& entry : entries_) {
      if (entry.id == token.id && entry.removed == kAlive) {
        entry.removed = ++stamp_;
        break;
      }
    }
    token = {};
    if (raising_ == 0) Compact();
  }

  void Raise(Args... args) {
    const std::uint64_t snapshot = stamp_;
    ++raising_;
    // Indexes, not iterators: a deque keeps element addresses on push_back,
    // so a handler may subscribe while its own std::function is running.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      Entry& entry = entries_[i];
      if (entry.added <= snapshot && entry.removed > snapshot) entry.handler(args...);
    }
    if (--raising_ == 0) Compact();
  }

  int SubscriberCount() const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                          [](const Entry& entry) { return entry.removed == kAlive; }));
  }
  bool HasSubscribers() const { return SubscriberCount() > 0; }

  // Drops every subscriber; for tests and scene teardown.
  void Clear() {
    for (Entry& entry : entries_) entry.removed = std::min(entry.removed, ++stamp_);
    if (raising_ == 0) Compact();
  }

 private:
  static constexpr std::uint64_t kAlive = UINT64_MAX;

  struct Entry {
    std::uint64_t id;
    std::uint64_t added;
    std::uint64_t removed;
    Handler handler;
  };

  void Compact() {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [](const Entry& entry) { return entry.removed != kAlive; }),
                   entries_.end());
  }

  std::deque<Entry> entries_;
  std::uint64_t nextId_ = 0;
  std::uint64_t stamp_ = 0;
  int raising_ = 0;
};

}  // namespace platform
