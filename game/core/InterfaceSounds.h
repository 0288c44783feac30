#pragma once

#include "platform/core/Event.h"

namespace game {

// The interface sounds the rules ask for, raised at the moment they belong
// to (a tap, a purchase, money earned, a line being typed); SoundManager plays
// them, so the rules below it need not know it.
struct InterfaceSounds {
  static inline platform::WorldEvent<> OnClick;
  static inline platform::WorldEvent<> OnSelect;
  static inline platform::WorldEvent<> OnEarnMoney;
  static inline platform::WorldEvent<> OnTyping;
};

}  // namespace game
