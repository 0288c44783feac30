#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"

namespace game {

// Put on a panel shown over the world map: while the panel is shown the map
// may not be dragged or zoomed (the event carries false), and once hidden it
// may again (true).
class ImageToggleEvent : public platform::Behaviour {
 public:
  static inline platform::WorldEvent<bool> OnImageToggle;

  void OnEnable() override { OnImageToggle.Raise(false); }
  void OnDisable() override { OnImageToggle.Raise(true); }
};

}  // namespace game
