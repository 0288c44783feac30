#pragma once

#include "game/combat/Robot.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector3.h"

namespace game {

struct SpecialAttack;

// A unit that flies: on the beat of its attack clip it fires one aimed
// bullet at its target and circles it for as long as it keeps attacking,
// without stopping its agent. It ignores a share of the hits it takes.
//
// The circle has radius attackRange * radiusMultiplier around the target; a
// zombie's target is the wall, so its circle stands in front of the wall's
// front line in its lane, touching that line, and keeps the drone within
// reach while radiusMultiplier stays below one half.
class DroneRobot : public Robot {
 public:
  float radiusMultiplier = 0.4f;
  // Radians of circling per unit of movingSpeed per second.
  float rotateAroundSpeed = 1.0f;
  // The chance of ignoring a hit entirely: no health lost, no flash, no
  // OnTakeDamage (so no breakable part counts it).
  float dodgePossibility = 0.1f;
  // The current position on the circle, in radians.
  float angle = 0.0f;
  // The circling routine runs. Cleared whenever the drone is enabled or
  // disabled: disabling stops the routine without letting it end, and a
  // pooled drone must circle again in its next life.
  bool isMoving = false;

  void SetSpecial(const SpecialAttack& special);

  void OnEnable() override;
  void OnDisable() override;
  // Unlike the plain unit the drone keeps its agent going while it attacks.
  void Attack() override;
  void MakeAttack() override;
  void TakeDamage(float dmg, platform::Vector3 position) override;

 private:
  bool TargetStands() const;
  // The point circled: the target's position, or for the wall the point
  // `radius` in front of its front line at `x`, on the drone's side.
  platform::Vector3 CircleCentre(float x, float radius) const;
  platform::Routine RotateAround();
};

}  // namespace game
