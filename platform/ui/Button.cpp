#include "platform/ui/Button.h"

namespace platform {

void Button::SetInteractable(bool value) {
  interactable_ = value;
  if (!value) pressed_ = false;
}

void Button::SetPressed(bool value) { pressed_ = value && clickable(); }

bool Button::Click() {
  if (!clickable()) return false;
  onClick.Invoke();
  return true;
}

}  // namespace platform
