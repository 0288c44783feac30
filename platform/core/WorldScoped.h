#pragma once

#include <cstdint>
#include <vector>

namespace platform {

// Static state whose contents belong to the running world: the `Instance`
// slots and the static events. Each joins the world it is first used in, and
// that world empties it when it ends, so nothing one world set or reserved
// is seen, or kept, by the next.
class WorldScoped {
 public:
  virtual void EndOfWorld() = 0;
  // Whether it still holds anything: a pointer, a subscriber, reserved room.
  virtual bool Holds() const = 0;

  // Every slot and event that ever joined a world, for checks that nothing
  // outlived its world.
  static const std::vector<const WorldScoped*>& EveryJoined() { return everyJoined_; }

 protected:
  WorldScoped() = default;
  ~WorldScoped() = default;
  WorldScoped(const WorldScoped&) = default;
  WorldScoped& operator=(const WorldScoped&) = default;

  // Joins the current world unless `joined` already names it; no-op with
  // no world running.
  void JoinCurrentWorld();

 private:
  static inline std::vector<const WorldScoped*> everyJoined_;
  std::uint64_t joined_ = 0;
  bool everJoined_ = false;
  friend class World;
};

}  // namespace platform
