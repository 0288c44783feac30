/*
 * Simulates groups of soldiers shooting at each zombie kind and writes the kill times as a CSV
 * table. UnitTestStats builds the groups with GetAllCombinations, then times each zombie against
 * them with GetTimeToKillZombie and hands the results to the CSV writer row by row.
 */
#include "game/waves/ZombieKillTimer.h"

#include <algorithm>
#include <string>

#include "game/combat/RobotStats.h"
#include "game/combat/UnitKinds.h"
#include "game/waves/KillTimeCsv.h"
#include "game/waves/StatsContainer.h"
#include "platform/core/Log.h"

namespace game {

namespace {

// Group sizes the report covers, both ends included.
constexpr int kSmallestGroup = 2;
constexpr int kLargestGroup = 4;

// One soldier's place in the simulation: nextShot is the time its next shot falls due, step the
// wait between two shots.
struct Shooter {
  float nextShot = 0.0f;
  float step = 0.0f;
  std::int32_t damage = 0;
};

}  // namespace

std::optional<float> ZombieKillTimer::GetTimeToKillZombie(const RobotLevelStats& zombieStats,
                                                          const SoldierList& soldiers, std::int32_t level) {
  float health = zombieStats.maxHealth;
  if (health <= 0.0f || soldiers.empty()) return 0.0f;
  // Soldiers without damage would only take turns; without any that hurts,
  // the zombie never dies.
  std::vector<Shooter> shooters;
  // The first shot is due after one full reload, not at time 0. The damage is taken out as a
  // number at once, because GetLevelStats refills its record.
  for (const RobotStats* soldier : soldiers) {
    const std::int32_t damage = soldier->GetLevelStats(level).damage;
    if (damage > 0) shooters.push_back({soldier->reloadSpeed, soldier->reloadSpeed, damage});
  }
  if (shooters.empty()) return std::nullopt;
  float time = 0.0f;
  // Ends because each shooter kept does at least 1 damage. With 40 health, A (10 damage, reload 1)
  // and B (25 damage, reload 2): A leaves 30 at time 1 and 20 at time 2, then B kills at time 2.
  while (health > 0.0f) {
    // min_element keeps the first of equal times: the earlier in the list.
    Shooter& next = *std::min_element(shooters.begin(), shooters.end(),
                                      [](const Shooter& a, const Shooter& b) { return a.nextShot < b.nextShot; });
    time = next.nextShot;
    next.nextShot += next.step;
    health -= static_cast<float>(next.damage);
    platform::Log::Info("Time: {0}, Damage: {1}, Remaining Health: {2}", time, next.damage, health);
  }
  return time;
}

std::vector<ZombieKillTimer::SoldierList> ZombieKillTimer::GetAllCombinations(const SoldierList& soldiers,
                                                                            int combinationSize) {
  if (combinationSize <= 0 || combinationSize > static_cast<int>(soldiers.size())) return {};
  std::vector<SoldierList> sequences;
  for (const RobotStats* soldier : soldiers) sequences.push_back({soldier});
  // Lengthens the sequences by one soldier per pass, trying the list's soldiers in order, which
  // keeps the result in list order. Three soldiers give 3 sequences, then 6 pairs.
  for (int size = 1; size < combinationSize; ++size) {
    std::vector<SoldierList> longer;
    for (const SoldierList& sequence : sequences) {
      for (const RobotStats* soldier : soldiers) {
        // Compares pointers, so a soldier is not put into the same sequence twice.
        if (std::find(sequence.begin(), sequence.end(), soldier) != sequence.end()) continue;
        SoldierList grown = sequence;
        grown.push_back(soldier);
        longer.push_back(std::move(grown));
      }
    }
    sequences = std::move(longer);
  }
  return sequences;
}

bool ZombieKillTimer::UnitTestStats() {
  if (!statsContainer) {
    platform::Log::Error("The group kill-time report needs a stats container");
    return false;
  }
  platform::Log::Info("Writing to file");
  KillTimeCsv csv;
  if (!csv.Open(path)) return false;
  // Built once, before the zombies, since the same groups and names serve each of them. The number
  // grows fast: 5 soldiers give 20 + 60 + 120 = 200 groups.
  std::vector<std::pair<std::string, SoldierList>> groups;
  for (int size = kSmallestGroup; size <= kLargestGroup; ++size) {
    for (SoldierList& group : GetAllCombinations(statsContainer->robotStatsList, size)) {
      // The names are joined before the group is moved into the list, as the move empties it.
      std::string names;
      for (const RobotStats* soldier : group) names += (names.empty() ? "" : ",") + soldier->robotName;
      groups.emplace_back(std::move(names), std::move(group));
    }
  }
  for (const RobotStats* zombie : statsContainer->zombieStatsList) {
    // Copied: GetLevelStats refills one record per asset.
    const RobotLevelStats zombieStats = zombie->GetLevelStats(1);
    for (const auto& [names, group] : groups) {
      csv.Row(1, UnitKinds::Name(zombie->zombieType), names, GetTimeToKillZombie(zombieStats, group, 1));
    }
    csv.EndZombie();
  }
  return csv.Close();
}

}  // namespace game
