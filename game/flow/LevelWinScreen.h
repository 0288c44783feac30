#pragma once

#include "game/flow/LevelEndScreen.h"
#include "platform/core/Behaviour.h"

namespace game {

// On the win page: tells the level-end screen that the wave was won, so it
// marks the wave cleared rather than failed.
class LevelWinScreen : public platform::Behaviour {
 public:
  LevelEndScreen* levelEndScreen = nullptr;

  void OnEnable() override {
    if (levelEndScreen) levelEndScreen->levelWin = true;
  }
};

}  // namespace game
