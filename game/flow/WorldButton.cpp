/*
 * Stores the tapped object's position before invoking the listeners, so they can read it.
 */
#include "game/flow/WorldButton.h"

#include "platform/core/GameObject.h"

namespace game {

void WorldButton::OnTap() {
  clickedPosition = transform().position();
  onClick.Invoke();
}

}  // namespace game
