/*
 * Turns two border markers into a spawn rectangle and hands out positions in it, either spread
 * across the width or held to one lane. Awake has to run first: it checks the markers and builds
 * the lane list that GetLanePosition picks from. The procedural test wave takes its positions from
 * here too and spends a damage budget on zombies. Apart from the field, the code estimates how
 * long one soldier needs to kill one zombie and writes a table of these times.
 */
#include "game/waves/WaveGenerator.h"

#include <cmath>
#include <limits>
#include <optional>

#include "game/economy/BaseStats.h"
#include "game/combat/RobotStats.h"
#include "game/combat/UnitKinds.h"
#include "game/waves/KillTimeCsv.h"
#include "game/waves/ProceduralWaveHost.h"
#include "game/waves/StatsContainer.h"
#include "platform/core/Check.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"

namespace game {

namespace {

constexpr float kMinSpawnSpacing = 2.0f;
constexpr int kMaxRedraws = 3;
constexpr float kLaneJitter = 0.5f;
constexpr float kProceduralRoundSeconds = 30.0f;
constexpr int kProceduralRounds = 2;
// Pump guns and burst rifles loose three bullets per shot.
constexpr float kSpreadShotBullets = 3.0f;

}  // namespace

std::vector<float> WaveGenerator::LanesBetween(float leftX, float rightX) {
  std::vector<float> lanes;
  // Rounding inward keeps every lane's centre on the field: borders at 0.2 and 4.7 give first 1
  // and end 4, so the lanes are 1, 2 and 3.
  const auto first = static_cast<long long>(std::ceil(leftX));
  const auto end = static_cast<long long>(std::floor(rightX));
  for (long long x = first; x < end; ++x) lanes.push_back(static_cast<float>(x));
  return lanes;
}

void WaveGenerator::Awake() {
  LH_CHECK(leftBorder && rightBorder && "the spawn field needs both border markers");
  const platform::Vector3 left = leftBorder->position();
  const platform::Vector3 right = rightBorder->position();
  spawnPosition = {platform::Random::Range(left.x, right.x), SpawnYposition, left.z};
  middlePosition = (right.x + left.x) * 0.5f;
  // Lanes and middle are worked out once, here. Markers moved later change LeftX, RightX and the
  // random positions, but not these.
  laneXPositions = LanesBetween(left.x, right.x);
  // Published after the marker check, because LeftX and RightX use the markers without testing
  // them.
  FieldBorders::Instance = this;
}

void WaveGenerator::OnDestroy() {
  // Another generator may have taken the slot since; its registration must stay.
  if (FieldBorders::Instance == this) FieldBorders::Instance = nullptr;
}

float WaveGenerator::LeftX() const { return leftBorder->position().x; }
float WaveGenerator::RightX() const { return rightBorder->position().x; }

platform::Vector3 WaveGenerator::RandomFieldPosition() const {
  LH_CHECK(leftBorder && rightBorder && "the spawn field needs both border markers");
  const platform::Vector3 left = leftBorder->position();
  const platform::Vector3 right = rightBorder->position();
  const float x = platform::Random::Range(left.x, right.x);
  const float z = platform::Random::Range(left.z, right.z);
  return {x, SpawnYposition, z};
}

platform::Vector3 WaveGenerator::GetRandomPosition() {
  platform::Vector3 position = RandomFieldPosition();
  // Only the distance across counts, not depth. With the last zombie at x 1.0, a draw at 2.5 is
  // 1.5 away and is drawn again, while 3.0 is accepted.
  for (int redraw = 0; redraw < kMaxRedraws && std::fabs(position.x - lastPosition.x) < kMinSpawnSpacing; ++redraw) {
    position = RandomFieldPosition();
  }
  lastPosition = position;
  return position;
}

platform::Vector3 WaveGenerator::GetLanePosition(int lane) {
  platform::Vector3 position = RandomFieldPosition();
  if (laneXPositions.empty()) {
    // Level data with side streams is refused at load on such a field; this
    // only guards a scene built by hand.
    platform::Log::Error("No lane in the spawn field");
    return position;
  }
  const int count = static_cast<int>(laneXPositions.size());
  // Non-negative even for a negative lane.
  const int index = ((lane % count) + count) % count;
  position.x = laneXPositions[static_cast<std::size_t>(index)] + platform::Random::Range(-kLaneJitter, kLaneJitter);
  return position;
}

void WaveGenerator::SpawnProcedural() {
  if (!proceduralHost) {
    platform::Log::Warning("SpawnProcedural needs a procedural wave host");
    return;
  }
  for (const float damagePerSecond : proceduralHost->BaseDamagesPerSecond()) {
    // The routines run side by side, so their zombies share lastPosition and are spread against
    // each other.
    StartRoutine(ProceduralWave(damagePerSecond));
  }
}

platform::Routine WaveGenerator::ProceduralWave(float damagePerSecond) {
  if (damagePerSecond <= 0.0f) co_return;
  if (!statsContainer || !proceduralHost) {
    platform::Log::Warning("The procedural wave needs a stats container and a procedural wave host");
    co_return;
  }
  for (int round = 0; round < kProceduralRounds; ++round) {
    float budget = damagePerSecond * kProceduralRoundSeconds;
    // At 10 damage per second the budget starts at 300. A zombie with 45 health takes 5 shots and
    // leaves 250; the round ends once 10 or less remains.
    while (budget > damagePerSecond) {
      const platform::Vector3 position = GetRandomPosition();
      const auto type = statsContainer->GetRandomZombieWithHealthBelow(budget);
      const std::optional<float> maxHealth =
          proceduralHost->SpawnZombieRobot(type, 1, position, platform::Quaternion::identity());
      if (!maxHealth) {
        // Without the zombie the budget would never shrink.
        platform::Log::Warning("The procedural wave stops: no zombie of type {0}", type);
        co_return;
      }
      // At least one shot, so a zombie without health cannot stall the loop.
      const int shots = platform::Mathf::Max(1, static_cast<int>(std::ceil(*maxHealth / damagePerSecond)));
      budget -= damagePerSecond * static_cast<float>(shots);
      platform::Log::Info("total damage{0}with Damage{1}bullets{2}", budget, damagePerSecond, shots);
      co_await platform::EndOfFrame{};
    }
    // Also waited after the last round, so the routine outlives its final zombie by this time.
    co_await platform::WaitSeconds{kProceduralRoundSeconds};
  }
}

// Besides returning the time, each call overwrites bulletsToKill and timeToKillZombie, so after a
// report they hold its last pair.
std::optional<float> WaveGenerator::GetTimeToKillZombie(const RobotLevelStats& zombieStats,
                                                        const RobotStats& soldierStats, std::int32_t level) {
  const float reload = stats ? stats->GetReloadTime(soldierStats.reloadSpeed, 1) : soldierStats.reloadSpeed;
  const std::int32_t damage = soldierStats.GetLevelStats(level).damage;
  // Tested before the division below, which needs a damage above 0.
  if (damage <= 0) {
    bulletsToKill = 0;
    timeToKillZombie = std::numeric_limits<float>::infinity();
    return std::nullopt;
  }
  // Part of a bullet counts as a whole one: 100 health against 30 damage takes 4. With a reload of
  // 1 s and an attack of 0.5 s that is 6 s, or 2 s for a spread weapon; bulletsToKill stays 4
  // either way.
  bulletsToKill = static_cast<std::int32_t>(std::ceil(zombieStats.maxHealth / static_cast<float>(damage)));
  const float bullets = static_cast<float>(bulletsToKill);
  float time = reload * bullets + soldierStats.attackSpeed * bullets;
  if (soldierStats.type == RobotStats::RobotType::Pumpgun || soldierStats.type == RobotStats::RobotType::BurstRifle) {
    time /= kSpreadShotBullets;
  }
  timeToKillZombie = time;
  return time;
}

bool WaveGenerator::UnitTestStats() {
  if (!stats || !statsContainer) {
    platform::Log::Error("The kill-time report needs base stats and a stats container");
    return false;
  }
  platform::Log::Info("Writing to file");
  KillTimeCsv csv;
  if (!csv.Open(path)) return false;
  for (const RobotStats* zombie : statsContainer->zombieStatsList) {
    // Copied: GetLevelStats refills one record per asset.
    const RobotLevelStats zombieStats = zombie->GetLevelStats(1);
    for (const RobotStats* soldier : statsContainer->robotStatsList) {
      csv.Row(1, UnitKinds::Name(zombie->zombieType), soldier->robotName, GetTimeToKillZombie(zombieStats, *soldier, 1));
    }
    csv.EndZombie();
  }
  // The result of closing decides the return value, so a report that fails at the end is not taken
  // for a written one.
  return csv.Close();
}

}  // namespace game
