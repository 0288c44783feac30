#pragma once

#include "platform/core/Behaviour.h"

namespace game {

class ToggleButton;

// The settings panel's text size: Normal, or Large (every label of the
// scene's canvases a sixth larger). Stored under "TextSize" as 0 or 1; any
// other stored value reads as Normal. Applied when the scene starts and on
// every choice.
class TextSizeSetting : public platform::Behaviour {
 public:
  static constexpr const char* kKey = "TextSize";
  static constexpr float kLargeScale = 1.15f;

  ToggleButton* normalButton = nullptr;
  ToggleButton* largeButton = nullptr;

  void Start() override;
  void Choose(bool large);
  static bool StoredLarge();

 private:
  void Apply(bool large);
};

}  // namespace game
