#pragma once

#include <cstdint>

#include "game/combat/RobotTypes.h"
#include "game/waves/ZombieCounts.h"

namespace game {

struct EnemyLevelWaves;
struct Wave;

// How many zombies of each kind a level can have out at once, as far as its
// waves say: a wave is one attempt and every zombie is put away before the
// next, so it is the largest count of the kind any one wave spawns, main
// sequence and side stream together, as if none of them died. Kinds the
// level never spawns are absent.
class ZombiePoolPlan {
 public:
  using ZombieType = RobotKinds::ZombieType;
  using Counts = ZombieCounts;

  // A level's count per kind is made up front at most to this: a long side
  // stream counted as if nobody died could ask for thousands, and the pool
  // grows on demand past it anyway.
  static constexpr std::int32_t kMostMadeUpFront = 64;

  // Capped at kMostMadeUpFront per kind.
  static Counts ForLevel(const EnemyLevelWaves& level);
  static Counts ForWave(const Wave& wave);

 private:
  // The side stream repeats its entries until its budget is spent, checked
  // before each round; the longest budget a wave may draw is assumed.
  static void AddSideStream(const Wave& wave, Counts& counts);
};

}  // namespace game
