#pragma once

#include <string>

#include "platform/core/Behaviour.h"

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
  platform::Button* button = nullptr;

  void Awake() override;

  void SetInteractable(bool value);
  // The picture only; the button keeps its state.
  void SwapSprites(bool value);

 private:
  bool _setButton = false;
  bool initialized = false;
};

}  // namespace game
