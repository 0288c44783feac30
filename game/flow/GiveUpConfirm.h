#pragma once

#include "platform/core/Behaviour.h"

namespace platform {
class GameObject;
}  // namespace platform

namespace game {

class GameManager;

// The question the red X asks before a wave is given up: "Give up this
// wave?" with Resume and Give up. While it shows, the wave stands still
// (game time frozen, as under the pause panel, which a trip to the
// background then leaves alone) and its panel takes every press, so one
// stray tap never throws a wave away.
class GiveUpConfirm : public platform::Behaviour {
 public:
  static constexpr const char* kQuestion = "Give up this wave?";

  // Covers the screen; shown while the question is asked.
  platform::GameObject* panel = nullptr;
  GameManager* gameManager = nullptr;

  void Awake() override;
  void OnDisable() override;

  // Asks, during a wave that may be given up; does nothing otherwise.
  void Open();
  // The wave goes on from where it stood.
  void Resume();
  // The wave is left, as the X did at once before it asked.
  void GiveUp();
  bool open() const { return open_; }

 private:
  void Close();

  bool open_ = false;
};

}  // namespace game
