#pragma once

#include "platform/core/Behaviour.h"
#include "platform/ui/UIEvent.h"

namespace platform {

class Image;

// A pressable widget. The input layer sets the pressed state while a
// pointer holds it and calls Click when the press ends on it.
class Button : public Behaviour {
 public:
  UIEvent<> onClick;
  // The image the renderer tints for the pressed and disabled looks; usually
  // on this object. Optional.
  Image* targetGraphic = nullptr;

  bool interactable() const { return interactable_; }
  // Turning it off also lets go of a press in progress.
  void SetInteractable(bool value);

  bool pressed() const { return pressed_; }
  // Ignored while the button cannot be clicked.
  void SetPressed(bool value);

  // Runs the listeners when the button can be clicked; returns whether it did.
  bool Click();

  void OnDisable() override { pressed_ = false; }

 private:
  bool clickable() const { return interactable_ && isActiveAndEnabled(); }

  bool interactable_ = true;
  bool pressed_ = false;
};

}  // namespace platform
