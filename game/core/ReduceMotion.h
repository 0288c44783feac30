#pragma once

#include "platform/core/Event.h"

namespace game {

// The player's "Reduce motion" choice, stored under "ReduceMotion": the view
// no longer shakes when the wall is hit, and menu bumps and coin pops stay
// put (they still show, without the swell or the rise). Off for a fresh
// install; on exactly when stored as 1. The settings panel writes it; the
// effects of every subsystem read it, hence its place here.
class ReduceMotion {
 public:
  static constexpr const char* kKey = "ReduceMotion";

  static inline platform::WorldEvent<bool> OnChanged;

  static bool Enabled();
  // Stores and flushes the choice, and tells the listeners.
  static void Store(bool on);
};

}  // namespace game
