#pragma once

#include "platform/core/Behaviour.h"
#include "platform/ui/UIEvent.h"

namespace platform {

// An on/off switch. onValueChanged runs only when the state changes.
class Toggle : public Behaviour {
 public:
  UIEvent<bool> onValueChanged;

  bool interactable() const { return interactable_; }
  void SetInteractable(bool value) { interactable_ = value; }

  bool isOn() const { return isOn_; }
  void SetIsOn(bool value);
  void SetIsOnWithoutNotify(bool value) { isOn_ = value; }

  // Flips the state when the toggle can be clicked; returns whether it did.
  bool Click();

 private:
  bool interactable_ = true;
  bool isOn_ = false;
};

}  // namespace platform
