#pragma once

#include <vector>

#include "game/bases/BattleWaveHost.h"
#include "platform/core/Behaviour.h"
#include "platform/core/InstanceSlot.h"

namespace platform {
class GameObject;
}

namespace game {

class BaseManager;
class BaseWall;
class SegmentManager;
class StatsContainer;
class WaveGenerator;
struct LevelLayout;

// The playing field of the current map level: the ground, the barricade
// wall, the spawn field's border markers and the base spots, and the
// navigation mesh they make. Rebuilt whenever play moves to another level.
class Battlefield : public platform::Behaviour {
 public:
  static inline platform::InstanceSlot<Battlefield> Instance;

  // The band in front of the wall where soldiers may stand, from its face.
  static constexpr float kSoldierBandNear = 0.8f;
  static constexpr float kSoldierBandFar = 5.0f;

  WaveGenerator* waveGenerator = nullptr;
  BaseWall* wall = nullptr;
  std::vector<platform::GameObject*> baseSpots;
  // Moved onto the base spots of every field built.
  BaseManager* baseManager = nullptr;
  // Given the strips of every field built, so the crowd files into lists
  // that already exist.
  SegmentManager* segments = nullptr;
  // The zombie catalogue of the procedural test wave, handed to every
  // field's spawn field with the battle as its host.
  const StatsContainer* statsContainer = nullptr;

  void Awake() override { Instance = this; }
  void OnDestroy() override {
    if (Instance == this) Instance = nullptr;
  }

  // Replaces the field with the one of `layout`; false (and a logged error)
  // when its navigation mesh cannot be built.
  bool Build(const LevelLayout& layout);

 private:
  platform::GameObject* field_ = nullptr;
  BattleWaveHost waveHost_;
};

}  // namespace game
