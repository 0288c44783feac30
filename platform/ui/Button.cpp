/*
 * Keeps a button's pressed and interactable state, works out its tint and tells listeners about
 * clicks and refusals.
 */
#include "platform/ui/Button.h"

namespace platform {

void Button::SetInteractable(bool value) {
  interactable_ = value;
  if (!value) pressed_ = false;
}

void Button::SetPressed(bool value) { pressed_ = value && clickable(); }

Color Button::Look(Color graphic) const {
  if (!interactable_) {
    // Rec. 709 luma weights: a grey as bright as the colour looks.
    const float luma = 0.2126f * graphic.r + 0.7152f * graphic.g + 0.0722f * graphic.b;
    const Color grey{luma, luma, luma, graphic.a};
    return Color::Lerp(grey, graphic, colors.disabledSaturation) * colors.disabled;
  }
  return graphic * (pressed_ ? colors.pressed : colors.normal);
}

bool Button::Click() {
  if (!isActiveAndEnabled()) return false;
  // These listeners run first and may switch the button off, so interactable_ is read again before
  // onClick.
  onPressEnded.Invoke(interactable_);
  if (!interactable_) return false;
  onClick.Invoke();
  return true;
}

}  // namespace platform
