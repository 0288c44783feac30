#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "game/combat/FieldBorders.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector3.h"

namespace platform {
class Transform;
}

namespace game {

class BaseStats;
class ProceduralWaveHost;
class RobotStats;
struct RobotLevelStats;
class StatsContainer;

// The spawn field: the ground rectangle spanned by two markers where zombies
// appear, cut into lanes one unit apart. The same markers bound the playing
// field across for the units' movement, so the live generator is the
// FieldBorders Instance.
class WaveGenerator : public platform::Behaviour, public FieldBorders {
 public:
  // Editor-set: their X bound the field across, their Z bound it in depth.
  platform::Transform* leftBorder = nullptr;
  platform::Transform* rightBorder = nullptr;
  float SpawnYposition = 0.6f;
  // Built at creation from the borders.
  std::vector<float> laneXPositions;
  float middlePosition = 0.0f;
  platform::Vector3 spawnPosition;
  // The latest position GetRandomPosition handed out.
  platform::Vector3 lastPosition;
  // Editor-set, for the procedural test wave only.
  const StatsContainer* statsContainer = nullptr;
  ProceduralWaveHost* proceduralHost = nullptr;
  // Editor-set, for the balancing report only: the base tuning its reload
  // times come from, and the table it appends to.
  const BaseStats* stats = nullptr;
  std::filesystem::path path = "KillZombiesTime.csv";
  // The latest single-soldier estimate. A soldier that does no damage never
  // kills: bulletsToKill is then 0 and timeToKillZombie infinite.
  float timeToKillZombie = 0.0f;
  std::int32_t bulletsToKill = 0;

  // The whole X values from ceil(leftX) up to, not including, floor(rightX):
  // -3.5..3.5 and -3..3 both give -3..2; a field narrower than a unit may
  // give none.
  static std::vector<float> LanesBetween(float leftX, float rightX);

  void Awake() override;
  void OnDestroy() override;

  float LeftX() const override;
  float RightX() const override;

  // A field position, re-drawn up to three times while it lies less than two
  // units across from the previous one, so consecutive zombies of the main
  // sequence spread out; the third re-draw is kept whatever it is.
  platform::Vector3 GetRandomPosition();
  // A field position moved into lane `lane` (taken modulo the lane count),
  // jittered by up to half a unit. Leaves lastPosition alone.
  platform::Vector3 GetLanePosition(int lane);

  // A developer action: one procedural test wave per base of the registry.
  void SpawnProcedural();
  // Two rounds, 30 s apart, of zombies whose health adds up to what a base
  // dealing `damagePerSecond` kills in 30 s, one zombie per frame.
  platform::Routine ProceduralWave(float damagePerSecond);

  // Seconds one soldier of `soldierStats` at `level`, on a level-1 base, takes
  // to kill a zombie of `zombieStats`: each bullet costs a reload and an
  // attack; pump guns and burst rifles fire three at once, so a third of it.
  // None when the soldier does no damage.
  std::optional<float> GetTimeToKillZombie(const RobotLevelStats& zombieStats, const RobotStats& soldierStats,
                                           std::int32_t level);
  // Appends every zombie kind against every soldier kind, both at level 1, to
  // `path`. False when there is no tuning or container, or the file cannot be
  // written.
  bool UnitTestStats();

 private:
  platform::Vector3 RandomFieldPosition() const;
};

}  // namespace game
