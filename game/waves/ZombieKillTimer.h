#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "platform/core/Behaviour.h"

namespace game {

class RobotStats;
struct RobotLevelStats;
class StatsContainer;

// A balancing tool: how long groups of soldiers firing side by side take to
// kill each zombie kind, as a table for the designers. Not part of play.
class ZombieKillTimer : public platform::Behaviour {
 public:
  using SoldierList = std::vector<const RobotStats*>;

  // Editor-set.
  const StatsContainer* statsContainer = nullptr;
  std::filesystem::path path = "CombinedKilltime.csv";

  // Every soldier of the list fires its first shot after one reload and one
  // more every reload after; the shot due first goes first (the earlier in
  // the list on a tie). The time of the killing shot; 0 for a zombie without
  // health or an empty list; none when no soldier does damage.
  static std::optional<float> GetTimeToKillZombie(const RobotLevelStats& zombieStats, const SoldierList& soldiers,
                                                  std::int32_t level);
  // Every sequence of `combinationSize` distinct entries of the list, in list
  // order: a pair and its reverse are both there, so n entries give
  // n × (n − 1) pairs. None for a size of 0 or more than the list holds.
  static std::vector<SoldierList> GetAllCombinations(const SoldierList& soldiers, int combinationSize);

  // Appends every zombie kind against every group of 2, 3 and 4 soldier
  // kinds, all at level 1, to `path`. False when there is no container or the
  // file cannot be written.
  bool UnitTestStats();
};

}  // namespace game
