/*
 * Turns the fast-forward choice and the level's state into the time scale. Toggle and both wave
 * events lead to Apply, which recomputes the scale from scratch, so the order in which they arrive
 * does not matter.
 */
#include "game/flow/GameSpeed.h"

#include "game/core/LevelState.h"
#include "game/flow/PauseMenu.h"
#include "game/waves/WaveManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace game {

float GameSpeed::PlayScale() {
  const bool wavePlayed = LevelState::Current && !LevelState::Current->gameOver;
  // With fast on, this gives 2 during a wave and 1 once gameOver is set.
  return Instance && Instance->fast && wavePlayed ? kFastScale : 1.0f;
}

void GameSpeed::Awake() { Instance = this; }

void GameSpeed::OnEnable() {
  // The level's flag has changed by the time either event is raised.
  Listen(WaveManager::OnWaveStart, [this] { Apply(); });
  Listen(WaveManager::OnWaveEnd, [this] { Apply(); });
}

void GameSpeed::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void GameSpeed::Toggle() {
  fast = !fast;
  if (fastLook) fastLook->SetActive(fast);
  Apply();
}

void GameSpeed::Apply() const {
  if (!PauseMenu::isPaused) platform::Time::SetTimeScale(PlayScale());
}

}  // namespace game
