#pragma once

#include "platform/core/Behaviour.h"

namespace platform {
class GameObject;
}

namespace game {

// Shows an object while a switch says so: the word "Off" beside the
// vibration switch while vibration is off.
class ToggleHelper : public platform::Behaviour {
 public:
  platform::GameObject* objectsToToggle = nullptr;

  void ValueChanged(bool value);
};

}  // namespace game
