#pragma once

#include "platform/core/Behaviour.h"

namespace platform {
class Button;
class GameObject;
}  // namespace platform

namespace game {

// One choice of a group of buttons, with a marker shown while it is the
// chosen one. Whoever owns the group wires the button's click.
class ToggleButton : public platform::Behaviour {
 public:
  platform::GameObject* isSelected = nullptr;
  platform::Button* button = nullptr;

  void Select(bool value);
  void Toggle();
  bool selected() const;
};

}  // namespace game
