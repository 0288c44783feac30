#pragma once

#include "game/combat/Robot.h"

namespace game {

// A unit whose blow is a discharge: on the beat of its attack clip every
// listed unit of the other side within its attack range plus
// kDischargeMargin (straight-line distance, edge included) takes its damage
// once, through that unit's own TakeDamage so a drone may dodge it. The wall
// is not a listed unit and is never hit by it.
class ElectroRobot : public Robot {
 public:
  static constexpr float kDischargeMargin = 1.0f;

  void MakeAttack() override;
};

}  // namespace game
