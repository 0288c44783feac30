#pragma once

#include "game/combat/RobotTypes.h"
#include "platform/core/Event.h"

namespace game {

// The fight's sounds, raised where they happen (a shot, a reload, a zombie
// falling, its coin); SoundManager plays them, so the fight need not know it.
struct CombatSounds {
  static inline platform::WorldEvent<RobotKinds::RobotType> OnGunShot;
  static inline platform::WorldEvent<RobotKinds::RobotType> OnReload;
  static inline platform::WorldEvent<> OnZombieKilled;
  static inline platform::WorldEvent<> OnCoinDropped;
};

}  // namespace game
