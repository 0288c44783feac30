#pragma once

#include "platform/core/InstanceSlot.h"

namespace game {

// Whether a base's robot menu is open, as the field reads it: a drag never
// starts under the menu. RobotMenuManager is the Current one.
class RobotMenuState {
 public:
  static inline platform::InstanceSlot<RobotMenuState> Current;

  static bool IsAnyMenuOpen() { return Current && Current->IsMenuOpen(); }
  virtual bool IsMenuOpen() const = 0;

 protected:
  RobotMenuState() = default;
  RobotMenuState(const RobotMenuState&) = default;
  RobotMenuState& operator=(const RobotMenuState&) = default;
  ~RobotMenuState() = default;
};

}  // namespace game
