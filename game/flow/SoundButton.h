#pragma once

#include "platform/core/Behaviour.h"

namespace platform {
class GameObject;
}

namespace game {

// The two looks of the mute button. Half volume and more counts as sound
// on, the same line GameManager::ChangeSound draws (it mutes from 0.5 up),
// so one look always shows and a click always flips them in step.
class SoundButton : public platform::Behaviour {
 public:
  static constexpr float kOnFrom = 0.5f;

  platform::GameObject* activeObject = nullptr;
  platform::GameObject* disableObject = nullptr;

  void OnEnable() override;
  // Flips the looks; the click that calls it also flips the volume.
  void Toggle();
};

}  // namespace game
