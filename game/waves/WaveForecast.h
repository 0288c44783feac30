#pragma once

#include <cstdint>
#include <vector>

namespace game {

class RobotStats;
class StatsContainer;
struct Wave;

// A balancing estimate of one wave against a defence, for the simulator's
// shopper: how long the defence spends killing the wave's zombies (the group
// kill time of ZombieKillTimer, zombie after zombie), and how much the wall
// takes from the zombies that reach it before their turn comes.
class WaveForecast {
 public:
  // A manned base as the estimate sees it: its soldier's kind and how long
  // one shot costs it besides the attack itself (the base's loading, and
  // any share of walking out and back).
  struct Defender {
    const RobotStats* kind = nullptr;
    float reload = 0.0f;
  };
  struct Zombie {
    const RobotStats* kind = nullptr;
    std::int32_t level = 1;
    float spawnAt = 0.0f;  // seconds after spawning begins
  };
  struct Outcome {
    float killSeconds = 0.0f;
    float wallDamage = 0.0f;
  };
  // Kill time of a zombie the defence cannot hurt: longer than any wave.
  static constexpr float kNeverKilled = 3600.0f;
  // How far in front of the wall the soldiers reach (the placement band and
  // a pistol's range): a zombie can be shot from there on.
  static constexpr float kReach = 6.0f;

  // `walk`: the distance from the spawn field to the wall. A side stream
  // with no budget of its own is counted at its smallest drawn budget; its
  // zombies due after the main sequence's last are left out, since the wave
  // usually ends before them.
  WaveForecast(const Wave& wave, const StatsContainer& stats, float walk);

  const std::vector<Zombie>& zombies() const { return zombies_; }

  // The defence kills zombies one at a time in the order they come into
  // reach; a zombie at the wall strikes it every attack until it dies. As in
  // the single-soldier estimate, each bullet costs a reload and an attack,
  // and pump guns and burst rifles loose three at once.
  Outcome Against(const std::vector<Defender>& defence) const;

 private:
  void Add(const RobotStats* kind, std::int32_t level, float spawnAt);

  std::vector<Zombie> zombies_;
  float walk_ = 0.0f;
};

}  // namespace game
