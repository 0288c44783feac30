#pragma once

#include "platform/core/Event.h"

namespace game {

// The save orchestration: one save event and one load event for the whole
// game. Owners of saved state subscribe while they are enabled.
class SaveManager {
 public:
  using SaveManagerDelegate = platform::Event<>;

  static inline SaveManagerDelegate OnSave;
  static inline SaveManagerDelegate OnLoad;
};

}  // namespace game
