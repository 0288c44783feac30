/*
 * Stores an on/off state and tells listeners only after the new value is in place.
 */
#include "platform/ui/Toggle.h"

namespace platform {

void Toggle::SetIsOn(bool value) {
  if (value == isOn_) return;
  isOn_ = value;
  onValueChanged.Invoke(isOn_);
}

bool Toggle::Click() {
  if (!interactable_ || !isActiveAndEnabled()) return false;
  SetIsOn(!isOn_);
  return true;
}

}  // namespace platform
