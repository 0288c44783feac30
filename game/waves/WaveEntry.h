#pragma once

#include <cstdint>

#include "game/combat/RobotTypes.h"
#include "platform/core/Vector3.h"

namespace game {

// One line of a wave: `Amount` zombies of one kind and level. The wave loop
// reads entries in place and writes into them (see `position` and
// `WaitTime`), so these writes last as long as the loaded level data.
struct WaveEntry {
  using ZombieType = RobotKinds::ZombieType;

  // Main sequence: the pause before each zombie of this entry (the wave's very
  // first zombie comes at once). Side stream: the pause after the entry's
  // zombies and what each of them spends of the stream's budget; the side
  // stream raises a value below 1 to 1 and keeps the raised value here.
  float WaitTime = 0.0f;
  ZombieType zombieType = ZombieType::Basic;
  // 0 or less spawns none.
  std::int32_t Amount = 0;
  // Handed to the zombie when it is initialised; its stats grow with it.
  std::int32_t level = 1;
  // Scratch: where the entry's latest zombie was spawned. Never authored.
  platform::Vector3 position;
};

}  // namespace game
