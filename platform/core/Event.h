#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/WorldScoped.h"

namespace platform {

// Identifies one subscription made with Subscribe; handed back to
// Unsubscribe. Ids are unique across every event of the program, so a token
// handed to the wrong event matches nothing there.
struct EventToken {
  std::uint64_t id = 0;
  constexpr bool IsNull() const { return id == 0; }
};

namespace detail {
std::uint64_t NextSubscriptionId();
}  // namespace detail

// A subscription that ends itself: once it is cut (or destroyed) its handler
// is never called again, not even by a raise under way. It holds the event
// weakly, so it may outlive the event. Behaviours keep theirs through
// Behaviour::Listen, which the engine ends with the behaviour.
class Subscription {
 public:
  Subscription() = default;
  ~Subscription() { Cut(); }
  Subscription(Subscription&& other) noexcept
      : list_(std::move(other.list_)), end_(other.end_), id_(std::exchange(other.id_, 0)) {}
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      Cut();
      list_ = std::move(other.list_);
      end_ = other.end_;
      id_ = std::exchange(other.id_, 0);
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;

  // Leaves the event the way Unsubscribe does: a raise under way still calls
  // the handler, later raises do not. The subscription can still be cut.
  void Release() { End(false); }
  // Ends it outright, for a subscriber that is going away.
  void Cut() {
    End(true);
    Forget();
  }
  // Drops the link without touching the event (after Release).
  void Forget() {
    list_.reset();
    id_ = 0;
  }
  bool IsNull() const { return id_ == 0; }

 private:
  template <typename... Args>
  friend class Event;
  using EndFunction = void (*)(void* list, std::uint64_t id, bool cut);

  Subscription(std::weak_ptr<void> list, EndFunction end, std::uint64_t id)
      : list_(std::move(list)), end_(end), id_(id) {}

  void End(bool cut) {
    if (id_ == 0) return;
    if (const std::shared_ptr<void> list = list_.lock()) end_(list.get(), id_, cut);
  }

  std::weak_ptr<void> list_;
  EndFunction end_ = nullptr;
  std::uint64_t id_ = 0;
};

// A multicast event. Subscribers are called synchronously in the order they
// subscribed. The list a raise walks is the one that stood when the raise
// began: a handler that subscribes or unsubscribes changes the next raise,
// never the current one. The one exception is a cut subscription, whose
// subscriber is being destroyed: it is skipped at once. Raising allocates
// nothing, and neither does subscribing once the event has had as many
// subscribers at a time before: units subscribe each time a pool hands them
// out, so ended entries are kept for the next subscriber.
template <typename... Args>
class Event : public WorldScoped {
 public:
  using Handler = std::function<void(Args...)>;

  Event() : list_(std::make_shared<List>()) {}
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;
  ~Event() = default;

  // For listeners that live as long as the event or end it by hand.
  EventToken Subscribe(Handler handler) { return {Add(std::move(handler))}; }

  // Resets the token; unknown or null tokens are ignored.
  void Unsubscribe(EventToken& token) {
    if (!token.IsNull()) End(*list_, token.id, false);
    token = {};
  }

  // A subscription that ends when it is cut or destroyed.
  [[nodiscard]] Subscription Listen(Handler handler) {
    const std::uint64_t id = Add(std::move(handler));
    return Subscription(std::weak_ptr<void>(list_), &EndErased, id);
  }

  void Raise(Args... args) {
    List& list = *list_;
    const std::uint64_t snapshot = list.stamp;
    ++list.raising;
    // Indexes, not iterators: entries are held by pointer, so a handler may
    // subscribe while its own std::function is running.
    for (std::size_t i = 0; i < list.entries.size(); ++i) {
      Entry& entry = *list.entries[i];
      if (!entry.cut && entry.added <= snapshot && entry.removed > snapshot) entry.handler(args...);
    }
    if (--list.raising == 0) Compact(list);
  }

  // Room for `count` more subscribers at a time than the event has been
  // given room for so far, entries made now: a pool making a copy that
  // subscribes on every hand-out adds one, so a crowd larger than any before
  // grows no list in play.
  void AddRoom(std::size_t count) {
    if (worldLived_) JoinCurrentWorld();
    List& list = *list_;
    list.room += count;
    list.entries.reserve(list.room);
    list.spare.reserve(list.room);
    while (list.entries.size() + list.spare.size() < list.room) list.spare.push_back(std::make_unique<Entry>());
  }

  int SubscriberCount() const {
    return static_cast<int>(
        std::count_if(list_->entries.begin(), list_->entries.end(),
                      [](const std::unique_ptr<Entry>& entry) { return entry->removed == kAlive && !entry->cut; }));
  }
  bool HasSubscribers() const { return SubscriberCount() > 0; }

  // Drops every subscriber; for tests and scene teardown.
  void Clear() {
    List& list = *list_;
    for (const std::unique_ptr<Entry>& entry : list.entries) {
      if (entry->removed == kAlive && !entry->cut) ++list.ended;
      entry->removed = std::min(entry->removed, ++list.stamp);
    }
    if (list.raising == 0) Compact(list);
  }

  // A world-lived event (WorldEvent) loses its subscribers and its room
  // with the world; subscriptions still held elsewhere then end nothing.
  void EndOfWorld() override {
    if (worldLived_) list_ = std::make_shared<List>();
  }
  bool Holds() const override { return !list_->entries.empty() || !list_->spare.empty() || list_->room > 0; }

 protected:
  struct WorldLived {};
  explicit Event(WorldLived) : list_(std::make_shared<List>()), worldLived_(true) {}

 private:
  static constexpr std::uint64_t kAlive = UINT64_MAX;

  struct Entry {
    std::uint64_t id;
    std::uint64_t added;
    std::uint64_t removed;
    bool cut;
    Handler handler;
  };
  struct List {
    std::vector<std::unique_ptr<Entry>> entries;
    // Ended entries, their handlers dropped, for the next subscribers.
    std::vector<std::unique_ptr<Entry>> spare;
    std::size_t room = 0;
    // Entries ended but not yet moved to the spares.
    std::size_t ended = 0;
    std::uint64_t stamp = 0;
    int raising = 0;
  };

  std::uint64_t Add(Handler handler) {
    if (worldLived_) JoinCurrentWorld();
    List& list = *list_;
    // Ended entries go to the spares before a new one is taken, so a
    // subscriber that comes and goes reuses its room.
    if (list.raising == 0) Compact(list);
    const std::uint64_t id = detail::NextSubscriptionId();
    std::unique_ptr<Entry> entry;
    if (list.spare.empty()) {
      entry = std::make_unique<Entry>();
    } else {
      entry = std::move(list.spare.back());
      list.spare.pop_back();
    }
    *entry = {id, ++list.stamp, kAlive, false, std::move(handler)};
    list.entries.push_back(std::move(entry));
    return id;
  }

  // Entries stay in subscription order and ids grow with it, so the entry
  // is found by halving; the list is compacted once half of it has ended,
  // so a scene cutting thousands of subscriptions costs no pass per cut.
  static void End(List& list, std::uint64_t id, bool cut) {
    const auto at = std::lower_bound(
        list.entries.begin(), list.entries.end(), id,
        [](const std::unique_ptr<Entry>& entry, std::uint64_t wanted) { return entry->id < wanted; });
    if (at == list.entries.end() || (*at)->id != id) return;
    Entry& entry = **at;
    if (entry.removed == kAlive && !entry.cut) ++list.ended;
    if (entry.removed == kAlive) entry.removed = ++list.stamp;
    entry.cut = entry.cut || cut;
    if (list.raising > 0) return;
    entry.handler = nullptr;
    if (list.ended * 2 > list.entries.size()) Compact(list);
  }

  static void EndErased(void* list, std::uint64_t id, bool cut) { End(*static_cast<List*>(list), id, cut); }

  static void Compact(List& list) {
    if (list.ended == 0) return;
    list.ended = 0;
    // Order kept for the live ones; by swaps, as a partition that keeps
    // order asks the heap for a buffer.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < list.entries.size(); ++i) {
      const Entry& entry = *list.entries[i];
      if (entry.removed != kAlive || entry.cut) continue;
      if (kept != i) std::swap(list.entries[kept], list.entries[i]);
      ++kept;
    }
    for (std::size_t i = kept; i < list.entries.size(); ++i) {
      list.entries[i]->handler = nullptr;
      list.spare.push_back(std::move(list.entries[i]));
    }
    list.entries.resize(kept);
  }

  std::shared_ptr<List> list_;
  bool worldLived_ = false;
};

// A static event: its subscribers and reserved room belong to the world they
// were made in and go when that world ends.
template <typename... Args>
class WorldEvent final : public Event<Args...> {
 public:
  WorldEvent() : Event<Args...>(typename Event<Args...>::WorldLived{}) {}
};

// The world-lived form of an event type, for static events declared through
// a delegate alias: `static inline WorldLived<WaveEvent> OnWaveStart;`.
template <typename E>
struct WorldLivedOf;
template <typename... Args>
struct WorldLivedOf<Event<Args...>> {
  using type = WorldEvent<Args...>;
};
template <typename E>
using WorldLived = typename WorldLivedOf<E>::type;

}  // namespace platform
