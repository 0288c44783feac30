#pragma once

#include <cstdint>

#include "platform/core/InstanceSlot.h"

namespace game {

// What a zombie killed by damage is worth: one step of the wave's progress
// and its coin reward for the level's count. Combat reports kills here
// without depending on the wave progress display or the coin counter; the
// game wires them in as the Instance, and tests use RecordingKillRewards.
class KillRewards {
 public:
  static inline platform::InstanceSlot<KillRewards> Instance;

  KillRewards() = default;
  KillRewards(const KillRewards&) = delete;
  KillRewards& operator=(const KillRewards&) = delete;
  virtual ~KillRewards() = default;

  virtual void AddProgress() = 0;
  virtual void CollectCoinsInLevel(std::int32_t value) = 0;
};

}  // namespace game
