#include "game/bases/ButtonInteractableHandler.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace game {

void ButtonInteractableHandler::Awake() {
  _setButton = button != nullptr;
  if (initialized) return;
  initialized = true;
  if (targetImage && originalSprite.empty()) originalSprite = targetImage->sprite;
}

void ButtonInteractableHandler::SetInteractable(bool value) {
  if (disabledSprite.empty()) return;
  SwapSprites(value);
  if (_setButton && button) button->SetInteractable(value);
}

void ButtonInteractableHandler::SwapSprites(bool value) {
  if (disabledSprite.empty() || !targetImage) return;
  if (originalSprite.empty()) originalSprite = targetImage->sprite;
  targetImage->sprite = value ? originalSprite : disabledSprite;
}

}  // namespace game
