#pragma once

#include "game/combat/Robot.h"

namespace game {

// A unit whose blow is a shot: on the beat of its attack clip it fires one
// aimed bullet of its kind at its target (the barricade wall for a zombie)
// from its gun on the head, instead of striking.
class HeadGunRobot : public Robot {
 public:
  void MakeAttack() override;
};

}  // namespace game
