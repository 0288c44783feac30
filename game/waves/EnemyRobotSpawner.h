#pragma once

#include <cstdint>
#include <vector>

#include "game/waves/RobotSpawner.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"

namespace game {

struct EnemyLevelWaves;

// The zombie side of the unit spawner: not a player spawner, the one zombie
// spawner the wave loop spawns through (the last one created wins), and it
// turns every zombie to face the player's side. It also keeps the enemy's
// bookkeeping in the settings store: two time counters and the balance of
// destroyed bases, which moves the enemy's stance.
class EnemyRobotSpawner : public RobotSpawner {
 public:
  enum class Stance : std::int32_t { SuperWeak = 0, Defensive = 1, Normal = 2, Aggressive = 3 };

  // Zombies come from larger z and walk towards smaller z.
  static constexpr float kZombieYawDegrees = 180.0f;

  static inline EnemyRobotSpawner* instance = nullptr;
  static inline platform::WorldEvent<> OnEnemyRobotSpawned;
  // Every zombie handed out for a wave, for counters such as the simulator's.
  static inline platform::WorldEvent<Robot*> OnZombieSpawned;

  Stance currentStance = Stance::Normal;
  std::int32_t baseDestroyCounter = 0;
  // In-game time of the last SpawnRobot.
  float lastSpawnTime = -999999.0f;
  float lastSpawnedTime = 0.0f;
  // Real play time in seconds, summed by UpdateTotalInGameTime.
  float totalInGameTime = 0.0f;
  // Real time since start-up at the last summing.
  float _lastIncrementedTime = 0.0f;
  std::int32_t currentWaveIndex = 0;
  float spawnWaitTime = 5.0f;
  // Made at creation from spawnWaitTime.
  platform::WaitSeconds spawnWait{0.0f};
  // The enemy's own attack stream, which a destroyed base calls off.
  std::vector<RobotType> pendingEnemySpawns;
  std::int32_t spawnedCount = 0;
  platform::RoutineHandle enemySpawnCoro;

  bool IsPlayerSpawner() const override { return false; }
  // Becomes `instance`, builds the pools and reads the stored counters.
  void Awake() override;
  // While enabled, every prepared level starts with all zombies put away and
  // the pools sized for the level the wave manager plays.
  void OnEnable() override;
  // The scene is assembled by now: the first level's pools are made here,
  // before its first wave.
  void Start() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  using RobotSpawner::SpawnRobot;
  using RobotSpawner::SpawnZombieRobot;
  // The wave loop's call for every zombie: turned 180 degrees about up.
  void SpawnZombieRobot(ZombieType type, std::int32_t level, platform::Vector3 position);
  void SpawnRobot(RobotType type, std::int32_t level, platform::Vector3 position,
                  platform::Quaternion rotation) override;

  // Tops each kind's pool up to the most the level can have out at once;
  // pools never shrink, so a later, smaller level keeps what an earlier one
  // made, and play past the estimate still grows them.
  void SizePoolsFor(const EnemyLevelWaves& level);
  void SizePoolsForPlayingLevel();

  // Bindable actions; nothing in the game calls them yet.
  void BaseDestroyed(bool isEnemy);
  void WavesFinished();
  void UpdateTotalInGameTime();

 private:
  void SaveTimes() const;
};

}  // namespace game
