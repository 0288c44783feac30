#include "game/waves/ZombieKillTimer.h"

#include <algorithm>
#include <cmath>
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

struct Shooter {
  double step = 0.0;  // seconds between shots; the first comes after one step
  double damage = 0.0;
};

// Shots a soldier has fired by `time`, the one due exactly then included.
double ShotsBy(const Shooter& shooter, double time) {
  double shots = std::floor(time / shooter.step);
  // The quotient can round across a whole number; the products decide.
  if ((shots + 1.0) * shooter.step <= time) shots += 1.0;
  if (shots > 0.0 && shots * shooter.step > time) shots -= 1.0;
  return shots;
}

double DamageBy(const std::vector<Shooter>& shooters, double time) {
  double damage = 0.0;
  for (const Shooter& shooter : shooters) damage += ShotsBy(shooter, time) * shooter.damage;
  return damage;
}

}  // namespace

// Worked out from whole shots rather than shot by shot, so a zombie of any
// health costs the same few steps: the damage done by a time only grows,
// so the killing time is found by halving an interval that holds it.
std::optional<float> ZombieKillTimer::GetTimeToKillZombie(const RobotLevelStats& zombieStats,
                                                          const SoldierList& soldiers, std::int32_t level) {
  const double health = zombieStats.maxHealth;
  if (!(health > 0.0) || soldiers.empty()) return 0.0f;
  // Soldiers without damage would only take turns; without any that hurts,
  // the zombie never dies.
  std::vector<Shooter> shooters;
  double perSecond = 0.0;
  double volley = 0.0;
  for (const RobotStats* soldier : soldiers) {
    const std::int32_t damage = soldier->GetLevelStats(level).damage;
    if (damage <= 0) continue;
    // A soldier that needs no time to load would fire without end at once.
    if (!(soldier->reloadSpeed > 0.0f)) return 0.0f;
    shooters.push_back({soldier->reloadSpeed, static_cast<double>(damage)});
    perSecond += static_cast<double>(damage) / soldier->reloadSpeed;
    volley += damage;
  }
  if (shooters.empty()) return std::nullopt;

  // By `late` every soldier has fired at least its share of the health.
  double early = 0.0;
  double late = (health + volley) / perSecond;
  while (true) {
    const double middle = early + (late - early) / 2.0;
    if (middle <= early || middle >= late) break;
    (DamageBy(shooters, middle) >= health ? late : early) = middle;
  }
  // The first shot after `early` is the killing one.
  double time = late;
  for (const Shooter& shooter : shooters) time = std::min(time, (ShotsBy(shooter, early) + 1.0) * shooter.step);

  // Which shot of that moment kills, in list order, for the log.
  double left = health - DamageBy(shooters, std::nextafter(time, 0.0));
  double blow = 0.0;
  for (const Shooter& shooter : shooters) {
    if (left <= 0.0) break;
    if (ShotsBy(shooter, time) * shooter.step != time) continue;
    blow = shooter.damage;
    left -= blow;
  }
  platform::Log::Info("Time: {0}, Damage: {1}, Remaining Health: {2}", static_cast<float>(time),
                      static_cast<std::int32_t>(blow), static_cast<float>(left));
  return static_cast<float>(time);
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
