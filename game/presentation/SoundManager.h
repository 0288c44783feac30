#pragma once

#include "platform/core/Behaviour.h"

namespace game {

// The game's sound player. Interface code calls the static entry points;
// they act on the live instance and do nothing while there is none.
class SoundManager : public platform::Behaviour {
 public:
  static inline SoundManager* Instance = nullptr;

  static void Click();

  void Awake() override;
  void OnDestroy() override;

  int clicks = 0;  // interface clicks heard, until the click has a sound
};

}  // namespace game
