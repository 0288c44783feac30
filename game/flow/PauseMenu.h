#pragma once

#include <string>

#include "platform/core/Behaviour.h"

namespace platform {
class GameObject;
class Text;
}  // namespace platform

namespace game {

class ConfigButton;

// Pause during a wave. The corner button shows the pause look while a wave
// runs and the settings look between waves; opening the settings panel
// during a wave freezes game time under the pause overlay, and closing it
// resumes. Between waves the panel opens without pausing.
//
// When the window loses focus or the system sends the game to the
// background during a wave, the panel opens as if the player had pressed
// the button. Coming back does not resume by itself: a player returning to
// a wave wants a moment to look before the zombies walk on, so the wave
// waits for the button, whoever paused it.
class PauseMenu : public platform::Behaviour {
 public:
  static inline bool isPaused = false;

  // The corner button's two looks, one shown at a time.
  platform::GameObject* configuration = nullptr;
  platform::GameObject* pauseButton = nullptr;
  platform::GameObject* pauseMenuUI = nullptr;
  platform::Text* pauseText = nullptr;
  std::string pauseMessage = "Pause";
  // Opens the panel when the application is sent away mid-wave.
  ConfigButton* configButton = nullptr;

  void OnEnable() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

  void Pause();
  // Back to the player's speed (GameSpeed): 1 unless the fast-forward is on.
  void Resume();

 private:
  static bool WavePlayed();
  void ShowPauseLook(bool pause) const;
};

}  // namespace game
