#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Routine.h"

namespace platform {
class GameObject;
class Slider;
class Text;
class Toggle;
}  // namespace platform

namespace game {

class SoundManager;
class ToggleHelper;

// The settings panel: music and effects volume, vibration, the battle hints,
// reduce motion, the privacy answer and the version.
// Each opening shows the stored choices and lays the rows out one after
// another on the real clock, as the panel is often opened with game time
// frozen. The builder wires the sliders and the switch to the handlers.
class SettingsMenu : public platform::Behaviour {
 public:
  static constexpr float kRowInterval = 0.1f;  // real seconds

  platform::Text* versionNumber = nullptr;
  std::vector<platform::GameObject*> options;
  platform::Slider* musicSlider = nullptr;
  platform::Slider* soundSlider = nullptr;
  platform::Toggle* vibrationToggle = nullptr;
  platform::Toggle* hintsToggle = nullptr;
  platform::Toggle* reduceMotionToggle = nullptr;
  // The live one when not set.
  SoundManager* soundManager = nullptr;
  ToggleHelper* toggleHelper = nullptr;
  ToggleHelper* hintsHelper = nullptr;   // "Off" beside the hints' switch while off
  ToggleHelper* motionHelper = nullptr;  // and beside reduced motion's

  void OnEnable() override;

  void MusicChanged(float value);
  void SoundChanged(float value);
  void VibrationChanged(bool on);
  void HintsChanged(bool on);
  void ReduceMotionChanged(bool on);

 private:
  SoundManager* Sound() const;
  platform::Routine ShowRows();
};

}  // namespace game
