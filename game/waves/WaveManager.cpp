/*
 * Runs a wave from the press of play to its end and keeps the player's place, a level index and a
 * wave index. StartWave waits a moment, then BeginSpawning picks the wave and starts two routines
 * side by side, the main sequence and the side stream. WaveCleared and WaveFailed report the
 * result and go through WaveEnd, which stops both routines and clears the units after a delay;
 * LeaveWave does this at once and without a result. Save and Load carry the two indexes through
 * the settings store, and Load also tells the map which way to go.
 */
#include "game/waves/WaveManager.h"

#include <string>

#include "game/combat/RobotManager.h"
#include "game/combat/SoldierHome.h"
#include "game/core/GameReports.h"
#include "game/economy/SaveManager.h"
#include "game/core/LevelLoader.h"
#include "game/core/LevelState.h"
#include "game/waves/EnemyLevelWaves.h"
#include "game/waves/EnemyRobotSpawner.h"
#include "game/waves/WaveGenerator.h"
#include "game/waves/WaveProgress.h"
#include "game/waves/WaveProgressCounter.h"
#include "game/waves/WaveSaveData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/store/Settings.h"

namespace game {

namespace {

// A missing level state counts as over, so callers that get past this test may use
// LevelState::Current without a null check.
bool GameIsOver() { return !LevelState::Current || LevelState::Current->gameOver; }

}  // namespace

void WaveManager::Awake() {
  // The manager outlives scene changes, so a scene that brings its own copy would make a second
  // one. The newcomer removes itself before touching either Instance.
  if (Instance) {
    gameObject().scene().Destroy(gameObject());
    return;
  }
  Instance = this;
  WaveLoop::Instance = this;
  gameObject().scene().DontDestroyOnLoad(gameObject());
}

void WaveManager::OnEnable() {
  Listen(SaveManager::OnSave, [this] { Save(); });
  Listen(SaveManager::OnLoad, [this] { Load(); });
}

void WaveManager::OnDestroy() {
  // A duplicate that removed itself in Awake also ends up here and must not clear the live
  // manager's registration.
  if (Instance != this) return;
  Instance = nullptr;
  if (WaveLoop::Instance == this) WaveLoop::Instance = nullptr;
}

bool WaveManager::wasLastWave() const {
  if (waves.empty()) return false;
  const EnemyLevelWaves* level = waves[static_cast<std::size_t>(currentLevelIndex) % waves.size()];
  // The index names the next wave to play, so it equals the count once the last wave is won: with
  // 10 waves, 9 is still to be played and 10 means the level is done. The level index wraps round
  // the level list.
  return currentWaveIndex >= static_cast<std::int32_t>(level->Entries.size());
}

void WaveManager::StartWave() {
  // A refusal here comes before the game start, the events and the spawning, so no wave begins.
  // Without a SoldierHomes instance the question is skipped.
  if (SoldierHomes::Instance && !SoldierHomes::Instance->MakeSureOfSoldier()) return;
  if (LevelState::Current) LevelState::Current->StartGame();
  GameReports::OnWaveStart.Raise(std::to_string(currentLevelIndex), currentWaveIndex);
  OnWaveStart.Raise();
  StopAllRoutines();
  // A delayed call, so the next StartWave's StopAllRoutines leaves it be.
  Invoke([this] { StartRoutine(BeginSpawning()); }, kSpawnDelaySeconds);
}

// Past the authored waves the second level's waves are replayed in a cycle,
// for as long as the player keeps playing.
Wave* WaveManager::ChooseWave() {
  const auto levelCount = static_cast<std::int32_t>(waves.size());
  // Both indexes must be in range. A wave index past the end of its level falls through to the
  // replay just as a level index past the last level does.
  if (currentLevelIndex >= 0 && currentLevelIndex < levelCount && currentWaveIndex >= 0 &&
      currentWaveIndex < static_cast<std::int32_t>(waves[static_cast<std::size_t>(currentLevelIndex)]->Entries.size())) {
    return &waves[static_cast<std::size_t>(currentLevelIndex)]->Entries[static_cast<std::size_t>(currentWaveIndex)];
  }
  if (levelCount < 2 || waves[1]->Entries.empty()) {
    platform::Log::Error("No wave to replay: the second level has no waves");
    return nullptr;
  }
  auto& replay = waves[1]->Entries;
  const auto count = static_cast<std::int32_t>(replay.size());
  // With 10 waves to replay, wave index 12 gives entry 2, the third wave. The pointer leads into
  // the level's own data, so what spawning writes to the entries stays there.
  return &replay[static_cast<std::size_t>(((currentWaveIndex % count) + count) % count)];
}

const EnemyLevelWaves* WaveManager::PlayingLevel() const {
  // Looks at the level index alone; the wave index plays no part. Null when the index is out of
  // range and there is no second level to stand in.
  const auto levelCount = static_cast<std::int32_t>(waves.size());
  if (currentLevelIndex >= 0 && currentLevelIndex < levelCount) return waves[static_cast<std::size_t>(currentLevelIndex)];
  return levelCount >= 2 ? waves[1] : nullptr;
}

platform::Routine WaveManager::BeginSpawning() {
  Wave* wave = ChooseWave();
  if (!wave) co_return;
  currentWave = wave;
  // Any earlier stream is stopped before its handle is replaced, since the handle is what WaveEnd
  // uses to stop it.
  StopRoutine(spawnCoro);
  spawnCoro = StartRoutine(SpawnMainSequence(wave));
  StopRoutine(simultanSpawnCoro);
  simultanSpawnCoro = StartRoutine(SpawnSideStream(wave));
  // Waits for the main sequence only; the side stream may still be running when this routine ends.
  co_await spawnCoro;
}

void WaveManager::Spawn(RobotKinds::ZombieType type, int level, platform::Vector3 position) {
  if (EnemyRobotSpawner::instance) EnemyRobotSpawner::instance->SpawnZombieRobot(type, level, position);
}

platform::Routine WaveManager::SpawnMainSequence(Wave* wave) {
  spawning = true;
  int total = 0;
  // Negative amounts count as 0, matching the loop below, which spawns none for them: amounts 5,
  // -1 and 3 make 8.
  for (const WaveEntry& entry : wave->waveEntries) total += entry.Amount > 0 ? entry.Amount : 0;
  if (WaveProgressCounter::Instance) WaveProgressCounter::Instance->SetMaxAmount(total);
  if (WaveProgress::Instance) WaveProgress::Instance->SetFillImageSmooth(0.0f);

  int spawned = 0;
  // By index: the entries live in the level asset, which outlives the wave.
  for (std::size_t e = 0; e < wave->waveEntries.size(); ++e) {
    for (int i = 0; i < wave->waveEntries[e].Amount; ++i) {
      // The pause belongs to the zombie about to come. Two zombies with a wait of 2 followed by
      // one with a wait of 5 appear at 0, 2 and 7 seconds.
      if (spawned > 0) co_await platform::WaitSeconds{wave->waveEntries[e].WaitTime};
      WaveEntry& entry = wave->waveEntries[e];
      entry.position = waveGenerator ? waveGenerator->GetRandomPosition() : platform::Vector3{};
      Spawn(entry.zombieType, entry.level, entry.position);
      ++spawned;
    }
  }
  spawning = false;
}

platform::Routine WaveManager::SpawnSideStream(Wave* wave) {
  if (!wave || wave->simultaneousWave.empty()) co_return;
  if (!waveGenerator || waveGenerator->laneXPositions.empty()) {
    platform::Log::Error("The spawn field has no lane for the side stream");
    co_return;
  }
  co_await platform::WaitSeconds{static_cast<float>(wave->simultaneousWaitTime)};
  const int budget = wave->spawnTime > 0 ? wave->spawnTime : platform::Random::Range(kMinRandomBudget, kMaxRandomBudget);
  // Counts budget spent, not time passed: 3 zombies with a wait of 4 spend 12, though the stream
  // pauses only once for 4 seconds after them. If the waits were 0 it would never grow.
  float timer = 0.0f;
  // Tested between passes over the whole list, so a pass under way is finished: with a budget of
  // 90 and passes costing 40, three passes run and spend 120.
  while (!GameIsOver() && timer < static_cast<float>(budget)) {
    for (std::size_t e = 0; e < wave->simultaneousWave.size(); ++e) {
      WaveEntry& entry = wave->simultaneousWave[e];
      // Written back into the asset on purpose: the stream keeps the raised
      // wait for the rest of the session.
      if (entry.WaitTime < 1.0f) entry.WaitTime = 1.0f;
      const int lane = platform::Random::Range(0, static_cast<int>(waveGenerator->laneXPositions.size()));
      // The maximum grows entry by entry, because the number of passes is not fixed beforehand.
      // SpawnMainSequence sets the starting figure.
      if (WaveProgressCounter::Instance) WaveProgressCounter::Instance->AddMaxAmount(entry.Amount);
      for (int i = 0; i < entry.Amount; ++i) {
        entry.position = waveGenerator->GetLanePosition(lane);
        Spawn(entry.zombieType, entry.level, entry.position);
        // One zombie a frame, so a lane's group arrives as a short column.
        co_await platform::NextFrame{};
        timer += entry.WaitTime;
      }
      co_await platform::WaitSeconds{entry.WaitTime};
    }
  }
}

void WaveManager::WaveCleared() {
  if (GameIsOver()) return;
  LevelState::Current->LevelFinish(true);
  GameReports::OnWaveComplete.Raise(std::to_string(currentWaveIndex), currentLevelIndex);
  // Raised before the index moves, so listeners still see the wave just won; OnWaveEnd, raised by
  // WaveEnd, already finds the next one.
  OnWaveWin.Raise();
  ++currentWaveIndex;
  WaveEnd();
  if (currentLevelIndex >= static_cast<std::int32_t>(waves.size())) platform::Log::Error("All levels completed.");
  if (wasLastWave()) {
    OnLevelCompleted.Raise();
    platform::Log::Error("All waves cleared. Next Level");
  }
}

void WaveManager::WaveFailed() {
  if (GameIsOver()) return;
  const int firstLevelWaves = waves.empty() ? 0 : static_cast<int>(waves[0]->Entries.size());
  GameReports::OnWaveFail.Raise(std::to_string(currentWaveIndex), currentLevelIndex,
                                currentWaveIndex + firstLevelWaves * (currentLevelIndex - 1));
  StartRoutine(RemoveAllUnits());
  LevelState::Current->LevelFinish(false);
  // The wave index stays put, so the same wave is played next. OnWaveEnd comes before OnWaveFail
  // here, while after a win it follows OnWaveWin.
  WaveEnd();
  OnWaveFail.Raise();
}

void WaveManager::WaveEnd() {
  StopRoutine(spawnCoro);
  StopRoutine(simultanSpawnCoro);
  OnWaveEnd.Raise();
  StartRoutine(RemoveAllUnits());
}

void WaveManager::LeaveWave() {
  // The delayed start of spawning too: a wave left in its first second would
  // otherwise begin spawning on the menu.
  CancelInvoke();
  StopAllRoutines();
  spawnCoro = {};
  simultanSpawnCoro = {};
  // StopAllRoutines may cut a routine off before it resets its own flag. A `removing` left true
  // would make each later RemoveAllUnits return at once, so both flags are cleared by hand.
  spawning = false;
  removing = false;
  OnWaveEnd.Raise();
  // At once rather than after the result delay: there is no result page,
  // and play may be pressed again straight away.
  if (RobotManager::Instance) RobotManager::Instance->ClearField();
  if (SoldierHomes::Instance) SoldierHomes::Instance->ReturnSoldiersAtOnce();
}

platform::Routine WaveManager::RemoveAllUnits() {
  // WaveFailed asks for the removal twice, directly and through WaveEnd. While one request is
  // waiting out the delay, another does nothing.
  if (removing) co_return;
  removing = true;
  co_await platform::WaitSeconds{LevelState::LevelEndDelay};
  if (RobotManager::Instance) RobotManager::Instance->RemoveAllRobots();
  removing = false;
}

void WaveManager::Save() {
  const WaveSaveData data{currentWaveIndex, currentLevelIndex};
  platform::SettingsStore& store = platform::Settings::Store();
  data.WriteJson(saveText_);
  store.SetString(kSaveKey, saveText_);
  store.Save();
}

void WaveManager::Load() {
  platform::SettingsStore& store = platform::Settings::Store();
  // With no save, or one that cannot be read, both indexes keep their present values and the rest
  // of the load goes on.
  if (store.HasKey(kSaveKey)) {
    std::string error;
    if (const auto data = WaveSaveData::FromJson(store.GetString(kSaveKey), &error)) {
      currentWaveIndex = data->currentWaveIndex;
      currentLevelIndex = data->currentLevelIndex;
    } else {
      platform::Log::Warning("Saved wave position is unreadable ({0}); keeping wave {1} of level {2}", error,
                   currentWaveIndex, currentLevelIndex);
    }
  }
  if (!mapManager) mapManager = gameObject().scene().FindObjectOfType<LevelLoader>(true);
  // True when the position was saved after a level's last win but before the map moved on.
  if (wasLastWave()) {
    // The map moves on, and sets the wave index, when its walk ends.
    if (mapManager) mapManager->NextLevel();
  } else if (mapManager) {
    mapManager->SpawnLevel();
  }
  OnWaveLoaded.Raise();
}

}  // namespace game
