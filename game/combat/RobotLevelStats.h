#pragma once

#include <cstdint>

namespace game {

// The fighting numbers of one unit kind at one level.
struct RobotLevelStats {
  std::int32_t bulletType = 0;  // authored only; bullets are picked by bulletIndex
  std::int32_t damage = 0;      // of one attack or one bullet
  float attackRange = 0.0f;     // world units; for a soldier also the half-width of its target search
  float maxHealth = 0.0f;
  float movingSpeed = 0.0f;      // units per second
  std::int32_t bulletIndex = 0;  // 0: the side's first bullet kind, anything else its second
};

}  // namespace game
