#include "game/waves/WaveForecast.h"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

#include "game/combat/RobotStats.h"
#include "game/waves/StatsContainer.h"
#include "game/waves/Wave.h"
#include "game/waves/WaveManager.h"
#include "game/waves/ZombieKillTimer.h"

namespace game {

namespace {

// The side stream raises shorter waits to this.
constexpr float kShortestSideWait = 1.0f;
constexpr std::int32_t kSpreadShotBullets = 3;
constexpr int kColumn = 8;

bool Spreads(const RobotStats& kind) {
  return kind.type == RobotStats::RobotType::Pumpgun || kind.type == RobotStats::RobotType::BurstRifle;
}

const RobotStats* KindOf(const StatsContainer& stats, RobotStats::ZombieType type) {
  for (const RobotStats* zombie : stats.zombieStatsList) {
    if (zombie && zombie->zombieType == type) return zombie;
  }
  return nullptr;
}

}  // namespace

WaveForecast::WaveForecast(const Wave& wave, const StatsContainer& stats, float walk) : walk_(walk) {
  float at = 0.0f;
  bool first = true;
  for (const WaveEntry& entry : wave.waveEntries) {
    for (std::int32_t i = 0; i < entry.Amount; ++i) {
      if (!first) at += entry.WaitTime;
      first = false;
      Add(KindOf(stats, entry.zombieType), entry.level, at);
    }
  }
  const float mainEnd = at;
  if (wave.simultaneousWave.empty()) return;
  const float budget =
      static_cast<float>(wave.spawnTime > 0 ? wave.spawnTime : WaveManager::kMinRandomBudget);
  float spent = 0.0f;
  at = static_cast<float>(wave.simultaneousWaitTime);
  while (spent < budget && at <= mainEnd) {
    for (const WaveEntry& entry : wave.simultaneousWave) {
      const float wait = std::max(entry.WaitTime, kShortestSideWait);
      for (std::int32_t i = 0; i < entry.Amount; ++i) {
        if (at <= mainEnd) Add(KindOf(stats, entry.zombieType), entry.level, at);
        spent += wait;
      }
      at += wait;
    }
  }
  std::stable_sort(zombies_.begin(), zombies_.end(),
                   [](const Zombie& a, const Zombie& b) { return a.spawnAt < b.spawnAt; });
}

void WaveForecast::Add(const RobotStats* kind, std::int32_t level, float spawnAt) {
  if (kind) zombies_.push_back({kind, level, spawnAt});
}

WaveForecast::Outcome WaveForecast::Against(const std::vector<Defender>& defence) const {
  // The group estimate reads each soldier's time between shots from its
  // kind's reload, and the damage of a shot from its level-1 stats; each
  // defender shoots as a copy carrying its own.
  std::vector<RobotStats> shooters;
  for (const Defender& defender : defence) {
    if (!defender.kind || defender.kind->levelStats.empty()) continue;
    RobotStats& shooter = shooters.emplace_back(*defender.kind);
    shooter.reloadSpeed = defender.reload + defender.kind->attackSpeed;
    if (Spreads(shooter)) shooter.levelStats.front().damage *= kSpreadShotBullets;
  }
  ZombieKillTimer::SoldierList team;
  for (const RobotStats& shooter : shooters) team.push_back(&shooter);

  // A wave has few kinds and levels; each is worked out once.
  std::map<std::pair<const RobotStats*, std::int32_t>, float> killTimes;
  const auto killTime = [&](const Zombie& zombie) {
    const auto key = std::make_pair(zombie.kind, zombie.level);
    if (const auto known = killTimes.find(key); known != killTimes.end()) return known->second;
    // Copied: GetLevelStats refills one record per asset. Timed as one of a
    // column of its kind: the soldiers keep firing from one zombie to the
    // next, so the wait for the first volley is shared out, and a better
    // soldier always shows.
    RobotLevelStats stats = zombie.kind->GetLevelStats(zombie.level);
    stats.maxHealth *= static_cast<float>(kColumn);
    const std::optional<float> time =
        team.empty() ? std::nullopt : ZombieKillTimer::GetTimeToKillZombie(stats, team, 1);
    return killTimes[key] = time ? *time / static_cast<float>(kColumn) : kNeverKilled;
  };

  struct Arrival {
    const Zombie* zombie;
    float inReach;
    float atWall;
  };
  std::vector<Arrival> arrivals;
  for (const Zombie& zombie : zombies_) {
    const float speed = zombie.kind->GetLevelStats(zombie.level).movingSpeed;
    const float toWall = speed > 0.0f ? walk_ / speed : kNeverKilled;
    const float toReach = speed > 0.0f ? std::max(0.0f, walk_ - kReach) / speed : kNeverKilled;
    arrivals.push_back({&zombie, zombie.spawnAt + toReach, zombie.spawnAt + toWall});
  }
  std::stable_sort(arrivals.begin(), arrivals.end(),
                   [](const Arrival& a, const Arrival& b) { return a.inReach < b.inReach; });

  Outcome outcome;
  float free = 0.0f;  // when the defence is done with the zombie before
  for (const Arrival& arrival : arrivals) {
    const float kill = killTime(*arrival.zombie);
    const float dies = std::max(free, arrival.inReach) + kill;
    free = dies;
    outcome.killSeconds += kill;
    const RobotStats& kind = *arrival.zombie->kind;
    const float blows = std::max(0.0f, dies - arrival.atWall) / std::max(kind.attackSpeed, 0.01f);
    outcome.wallDamage += blows * static_cast<float>(kind.GetLevelStats(arrival.zombie->level).damage);
  }
  return outcome;
}

}  // namespace game
