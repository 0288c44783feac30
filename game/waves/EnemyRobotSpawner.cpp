/*
 * Hands zombies to the wave loop and keeps the enemy's counters. Awake claims the shared instance,
 * runs the base set-up and loads the counters; Start, and later the OnPrepareLevel listener, size
 * the pools for the level the wave manager is playing. Spawning itself is left to the base class,
 * with events raised around it. The two time counters are written back on pause and on quit.
 */
#include "game/waves/EnemyRobotSpawner.h"

#include "game/combat/RobotManager.h"
#include "game/core/LevelState.h"
#include "game/economy/SaveKeys.h"
#include "game/waves/WaveManager.h"
#include "game/waves/ZombiePoolPlan.h"
#include "platform/core/Log.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Time.h"
#include "platform/store/Settings.h"

namespace game {

void EnemyRobotSpawner::Awake() {
  instance = this;
  spawnWait = platform::WaitSeconds{spawnWaitTime};
  // The override replaces the base Awake, which builds the pools, so it has to be called
  // explicitly.
  RobotSpawner::Awake();

  const platform::SettingsStore& store = platform::Settings::Store();
  lastSpawnedTime = store.GetFloat(SaveKeys::lastSpawntimeKey, 0.0f);
  totalInGameTime = store.GetFloat(SaveKeys::totalInGameTimeKey, 0.0f);
  baseDestroyCounter = store.GetInt(SaveKeys::baseDestroyKey, 0);
}

// The wave's removal reaches only the zombies still listed in the fight. One
// killed just before the end is shrinking away unlisted, and the preparation
// stops every tween, its shrink with the rest: without this it would stand
// on the field, out of every wave and never free again.
void EnemyRobotSpawner::OnEnable() {
  Listen(LevelState::OnPrepareLevel, [this] {
    // Put away first, so the sizing starts with no zombie out on the field.
    PutAwayAll();
    SizePoolsForPlayingLevel();
  });
}

void EnemyRobotSpawner::Start() { SizePoolsForPlayingLevel(); }

void EnemyRobotSpawner::SizePoolsForPlayingLevel() {
  // Without a wave manager or a playing level the pools stay as they are and grow on demand.
  if (!WaveManager::Instance) return;
  if (const EnemyLevelWaves* level = WaveManager::Instance->PlayingLevel()) SizePoolsFor(*level);
}

void EnemyRobotSpawner::SizePoolsFor(const EnemyLevelWaves& level) {
  for (const auto& [kind, count] : ZombiePoolPlan::ForLevel(level)) ReserveZombies(kind, count);
  // The fight's list has room for every zombie the pools hold, so a wave
  // larger than any before does not grow it.
  if (RobotManager::Instance) {
    // Pools of 12, 5 and 3 zombies reserve 20 places.
    std::size_t zombies = 0;
    for (const auto& [kind, queue] : zombieDictionary) zombies += queue->size();
    RobotManager::Instance->enemyRobots.reserve(zombies);
  }
}

void EnemyRobotSpawner::OnDestroy() {
  RobotSpawner::OnDestroy();
  // The last spawner created holds `instance`, so an older one destroyed after it must not clear
  // the pointer.
  if (instance == this) instance = nullptr;
}

void EnemyRobotSpawner::OnApplicationPause(bool paused) {
  if (paused) SaveTimes();
}

void EnemyRobotSpawner::OnApplicationQuit() { SaveTimes(); }

void EnemyRobotSpawner::SaveTimes() const {
  platform::SettingsStore& store = platform::Settings::Store();
  store.SetFloat(SaveKeys::lastSpawntimeKey, lastSpawnedTime);
  store.SetFloat(SaveKeys::totalInGameTimeKey, totalInGameTime);
}

void EnemyRobotSpawner::SpawnZombieRobot(ZombieType type, std::int32_t level, platform::Vector3 position) {
  Robot* zombie =
      RobotSpawner::SpawnZombieRobot(type, level, position, platform::Quaternion::Euler(0.0f, kZombieYawDegrees, 0.0f));
  // Listeners are given a real zombie; a spawn that returned null raises nothing.
  if (zombie) OnZombieSpawned.Raise(zombie);
}

void EnemyRobotSpawner::SpawnRobot(RobotType type, std::int32_t level, platform::Vector3 position,
                                   platform::Quaternion rotation) {
  // Time and event both come before the robot is made: a listener reads the new time but cannot
  // find the robot yet.
  lastSpawnTime = totalInGameTime;
  OnEnemyRobotSpawned.Raise();
  RobotSpawner::SpawnRobot(type, level, position, rotation);
}

void EnemyRobotSpawner::BaseDestroyed(bool isEnemy) {
  pendingEnemySpawns.clear();
  spawnedCount = 0;
  if (!enemySpawnCoro.IsNull()) StopRoutine(enemySpawnCoro);
  // Cleared so that a second call does not stop a routine that is already gone.
  enemySpawnCoro = {};

  platform::SettingsStore& store = platform::Settings::Store();
  const std::int32_t stored = store.GetInt(SaveKeys::baseDestroyKey, 0);
  if (isEnemy) {
    baseDestroyCounter = stored + 1;
    if (stored % 2 != 0 && currentStance < Stance::Aggressive) {
      currentStance = static_cast<Stance>(static_cast<std::int32_t>(currentStance) + 1);
    }
    return;
  }
  baseDestroyCounter = stored - 1;
  store.SetInt(SaveKeys::baseDestroyKey, stored - 1);
  // The bound keeps the cast inside the enum, whose lowest value is SuperWeak at 0.
  if (currentStance > Stance::SuperWeak) {
    currentStance = static_cast<Stance>(static_cast<std::int32_t>(currentStance) - 1);
  }
}

void EnemyRobotSpawner::WavesFinished() {
  platform::Log::Info("Waves finished");
  currentWaveIndex = 0;
}

void EnemyRobotSpawner::UpdateTotalInGameTime() {
  const auto now = static_cast<float>(platform::Time::realtimeSinceStartup());
  // Adds only the time since the last call: readings of 10 and then 12.5 add 2.5. The last reading
  // starts at 0, so the first call adds all the time since start-up.
  totalInGameTime += now - _lastIncrementedTime;
  _lastIncrementedTime = now;
}

}  // namespace game
