#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Color.h"

namespace platform {
class Button;
class Image;
}  // namespace platform

namespace game {

// Swaps a picture for its greyed version while what it stands for cannot be
// had, and with a button, makes the button follow.
class ButtonInteractableHandler : public platform::Behaviour {
 public:
  platform::Image* targetImage = nullptr;
  std::string disabledSprite;
  std::string originalSprite;
  // Procedural pictures have no greyed sprite of their own: the greyed one
  // is also drawn in this tint.
  platform::Color disabledColor{0.42f, 0.43f, 0.46f, 1.0f};
  platform::Button* button = nullptr;

  void Awake() override;

  void SetInteractable(bool value);
  // The picture only; the button keeps its state.
  void SwapSprites(bool value);

 private:
  void KeepOriginal();

  bool _setButton = false;
  bool initialized = false;
  platform::Color originalColor_ = platform::Color::white();
};

}  // namespace game
