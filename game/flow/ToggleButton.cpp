/*
 * Keeps the choice only in the marker's active flag, so without a marker it always reads
 * unselected.
 */
#include "game/flow/ToggleButton.h"

#include "platform/core/GameObject.h"

namespace game {

void ToggleButton::Select(bool value) {
  if (isSelected) isSelected->SetActive(value);
}

void ToggleButton::Toggle() { Select(!selected()); }

bool ToggleButton::selected() const { return isSelected && isSelected->activeSelf(); }

}  // namespace game
