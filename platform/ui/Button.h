#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Color.h"
#include "platform/ui/UIEvent.h"

namespace platform {

class Image;

// The looks of a button's target graphic, multiplied into the image's own
// colour: the usual light grey while pressed, and a faded grey while it
// cannot be clicked (what the player cannot afford reads as out of reach).
struct ButtonColors {
  Color normal = Color::white();
  Color pressed{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabled{0.78f, 0.78f, 0.78f, 0.6f};
  // How much of its own colour a disabled graphic keeps: 0 is all grey.
  float disabledSaturation = 0.2f;
};

// A pressable widget. The input layer sets the pressed state while a
// pointer holds it and calls Click when the press ends on it.
class Button : public Behaviour {
 public:
  UIEvent<> onClick;
  // Every press that ends on the button while it is shown, before onClick:
  // true when it clicks, false when it was refused (not interactable).
  // Apart from onClick, so feedback survives code that swaps the click
  // listeners.
  UIEvent<bool> onPressEnded;
  // The image the renderer tints for the pressed and disabled looks; usually
  // on this object. Optional.
  Image* targetGraphic = nullptr;
  ButtonColors colors;

  bool interactable() const { return interactable_; }
  // Turning it off also lets go of a press in progress.
  void SetInteractable(bool value);

  bool pressed() const { return pressed_; }
  // Ignored while the button cannot be clicked.
  void SetPressed(bool value);

  // Runs the listeners when the button can be clicked; returns whether it did.
  // A shown button that cannot be clicked reports the refusal on onPressEnded.
  bool Click();

  // The colour to draw a graphic of colour `graphic` in for the button's
  // state: disabled, else pressed, else normal.
  Color Look(Color graphic) const;

  void OnDisable() override { pressed_ = false; }

 private:
  bool clickable() const { return interactable_ && isActiveAndEnabled(); }

  bool interactable_ = true;
  bool pressed_ = false;
};

}  // namespace platform
