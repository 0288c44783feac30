#pragma once

#include <vector>

#include "game/combat/FieldBorders.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector3.h"

namespace platform {
class Transform;
}

namespace game {

class ProceduralWaveHost;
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

 private:
  platform::Vector3 RandomFieldPosition() const;
};

}  // namespace game
