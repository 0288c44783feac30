#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/combat/RobotTypes.h"
#include "game/core/WaveLoop.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

namespace game {

struct EnemyLevelWaves;
class LevelLoader;
class WaveGenerator;
struct Wave;

// Plays the zombie waves: keeps the position in the authored waves (a level
// and a wave index), starts a wave on play, spawns its main sequence and
// side stream on schedule, ends it as won or lost, tells everyone through the
// wave events, and saves and restores its position. One wave is one level
// attempt of the lifecycle.
class WaveManager : public platform::Behaviour, public WaveLoop {
 public:
  // OnWaveStart and OnWaveEnd are WaveLoop's, so the layers below can
  // listen without knowing this class.
  static inline platform::InstanceSlot<WaveManager> Instance;
  static inline platform::WorldLived<WaveEvent> OnWaveWin;
  static inline platform::WorldLived<WaveEvent> OnWaveFail;
  static inline platform::WorldLived<WaveEvent> OnLevelCompleted;
  static inline platform::WorldLived<WaveEvent> OnWaveLoaded;

  static constexpr const char* kSaveKey = "WaveManager";
  static constexpr float kSpawnDelaySeconds = 1.0f;
  // A side stream whose wave sets no budget runs for 90 to 119 "seconds" of
  // its own clock, which advances by each zombie's wait.
  static constexpr int kMinRandomBudget = 90;
  static constexpr int kMaxRandomBudget = 120;

  std::vector<EnemyLevelWaves*> waves;
  std::int32_t currentWaveIndex = 0;
  std::int32_t currentLevelIndex = 0;
  platform::Ref<WaveGenerator> waveGenerator;
  Wave* currentWave = nullptr;
  platform::RoutineHandle spawnCoro;
  platform::RoutineHandle simultanSpawnCoro;
  bool spawning = false;
  bool removing = false;
  platform::Ref<LevelLoader> mapManager;

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

  void StartWave();
  void InvokeWaveStart() { OnWaveStart.Raise(); }
  void WaveCleared() override;
  void WaveFailed() override;
  // The player gave the running wave up: it stops at once, with no result,
  // and leaves an empty field, so the next attempt meets only its own wave.
  void LeaveWave();
  bool LastWaveElementSpawned() const override { return !spawning; }
  bool wasLastWave() const;
  void Save();
  void Load();
  // The wave the next StartWave plays: the current one, or past the last
  // map level a replay of the second's; none when there is nothing to play.
  Wave* ChooseWave();
  // The level ChooseWave plays from: the current map level's waves, or past
  // the last level the second's; none when there are no waves.
  const EnemyLevelWaves* PlayingLevel() const;

 private:
  void Spawn(RobotKinds::ZombieType type, int level, platform::Vector3 position);
  void WaveEnd();
  platform::Routine BeginSpawning();
  platform::Routine SpawnMainSequence(Wave* wave);
  platform::Routine SpawnSideStream(Wave* wave);
  platform::Routine RemoveAllUnits();

  // The saved text, kept so saving in play asks the heap for nothing.
  std::string saveText_;
};

}  // namespace game
