#pragma once

namespace game {

// The attack a unit kind makes on the beat of its attack clip when it is not
// the plain blow, and the numbers of that attack. Authored per kind in the
// units data file ("special"); the object template picks the unit class from
// it when a unit is made.
struct SpecialAttack {
  enum class Kind {
    // The plain blow of Robot.
    None,
    // One aimed bullet at the target (HeadGunRobot).
    HeadGun,
    // Damage to every unit of the other side around it (ElectroRobot).
    Electro,
    // An aimed bullet, then circling the target; dodges hits (DroneRobot).
    Drone,
  };

  Kind kind = Kind::None;
  // Drone only: the circle's radius as a multiple of the attack range.
  float radiusMultiplier = 0.4f;
  // Drone only: radians of circling per unit of moving speed per second.
  float rotateAroundSpeed = 1.0f;
  // Drone only: the chance of ignoring a hit.
  float dodgePossibility = 0.1f;
};

}  // namespace game
