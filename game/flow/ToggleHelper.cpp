/*
 * Passes a switch's value on as an object's active state.
 */
#include "game/flow/ToggleHelper.h"

#include "platform/core/GameObject.h"

namespace game {

void ToggleHelper::ValueChanged(bool value) {
  if (objectsToToggle) objectsToToggle->SetActive(value);
}

}  // namespace game
