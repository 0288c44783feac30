#pragma once

#include <cstdint>

namespace game {

// The unit kinds of both sides. `class Robot : public platform::Behaviour,
// public RobotKinds` inherits them, so the rest of the game names them
// `Robot::RobotType` and `Robot::ZombieType`; code that must not depend on the
// unit class (stats, wave data, saves) uses RobotKinds directly.
//
// Saves and wave data store the numbers, so the values never change.
struct RobotKinds {
  // Player kinds step by 10; every zombie is `Zombie` and its kind is its
  // ZombieType.
  enum class RobotType : std::int32_t {
    None = -1,
    Zombie = 0,
    Pistol = 10,
    BurstRifle = 20,
    Pumpgun = 30,
    SubMachineGun = 40,
    Sniper = 50,
    MachineGun = 60,
  };

  enum class ZombieType : std::int32_t {
    Basic = 0,
    Fast = 1,
    Gamer = 2,
    Construction = 3,
    WoodShield = 4,
    MetalShield = 5,
    HotDog = 6,
    Tank = 7,
    TankProtected = 8,
  };
};

}  // namespace game
