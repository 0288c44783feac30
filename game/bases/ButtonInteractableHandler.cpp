#include "game/bases/ButtonInteractableHandler.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace game {

void ButtonInteractableHandler::Awake() {
  _setButton = button != nullptr;
  KeepOriginal();
}

// Once, and whichever comes first: the creation or a swap made while the
// picture still sleeps in a closed menu.
void ButtonInteractableHandler::KeepOriginal() {
  if (initialized || !targetImage) return;
  initialized = true;
  if (originalSprite.empty()) originalSprite = targetImage->sprite;
  originalColor_ = targetImage->color;
}

void ButtonInteractableHandler::SetInteractable(bool value) {
  if (disabledSprite.empty()) return;
  SwapSprites(value);
  if (_setButton && button) button->SetInteractable(value);
}

void ButtonInteractableHandler::SwapSprites(bool value) {
  if (disabledSprite.empty() || !targetImage) return;
  KeepOriginal();
  targetImage->sprite = value ? originalSprite : disabledSprite;
  targetImage->color = value ? originalColor_ : disabledColor;
}

}  // namespace game
