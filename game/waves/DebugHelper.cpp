/*
 * Moves the game to a chosen wave, or acts on the running one, by calling the wave manager, its
 * generator and the player directly. Update serves the keys and SetToWave the jump.
 */
#include "game/waves/DebugHelper.h"

#include "game/economy/Player.h"
#include "game/economy/SaveManager.h"
#include "game/waves/EnemyLevelWaves.h"
#include "game/waves/WaveGenerator.h"
#include "game/waves/WaveManager.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"

namespace game {

void DebugHelper::Awake() {
  // A manager set beforehand is kept; the live one only fills a gap, and may itself be null, so
  // later calls test again.
  if (!waveManager) waveManager = WaveManager::Instance;
  if (!player) player = Player::Instance;
}

void DebugHelper::Update() {
  if (!waveManager) return;
  if (waveClearKey && platform::Input::GetKeyDown(platform::KeyCode::A)) waveManager->WaveCleared();
  if (proceduralWaveKey && waveManager->waveGenerator && platform::Input::GetKeyDown(platform::KeyCode::P)) {
    waveManager->waveGenerator->SpawnProcedural();
  }
}

bool DebugHelper::SetToWave() {
  if (!waveManager || !player || waveManager->waves.empty() || !waveManager->waves[0]) {
    platform::Log::Warning("SetToWave needs a wave manager with levels and a player");
    return false;
  }
  // The index is checked before the first write below, so a refusal leaves level, wave and money
  // as they were.
  const std::vector<Wave>& firstLevel = waveManager->waves[0]->Entries;
  if (waveIndex < 0 || waveIndex >= static_cast<std::int32_t>(firstLevel.size())) {
    platform::Log::Warning("SetToWave: the first level has no wave {0}", waveIndex);
    return false;
  }
  waveManager->currentLevelIndex = 0;
  waveManager->currentWaveIndex = waveIndex;
  // Before the first wave nothing has been earned.
  const float earned =
      waveIndex == 0 ? 0.0f : static_cast<float>(firstLevel[static_cast<std::size_t>(waveIndex - 1)].totalEarnings);
  // Passes the difference, not the target: with 800 held and 500 earned by then, the change is
  // -300.
  player->ChangeMoney(earned - player->money);
  SaveManager::SaveProgress();
  return true;
}

}  // namespace game
