#include "game/flow/MapManager.h"

#include "game/flow/Battlefield.h"
#include "game/flow/GameManager.h"
#include "game/flow/MainMenuManager.h"
#include "game/waves/LevelCatalog.h"
#include "game/waves/WaveManager.h"
#include "platform/core/GameObject.h"

namespace game {

// The next attempt is prepared after the result page; if the wave just won
// was its level's last, that attempt belongs to the next level.
void MapManager::OnEnable() {
  Listen(GameManager::OnPrepareLevel, [this] {
    if (waveManager && waveManager->wasLastWave()) NextLevel();
  });
}


void MapManager::OpenMenu() {
  if (worldMap) worldMap->SetActive(true);
}

void MapManager::CloseMenu() {
  if (worldMap) worldMap->SetActive(false);
}

void MapManager::SpawnLevel() {
  if (!battlefield || !levels || !waveManager || levels->levels().empty()) return;
  const auto& all = levels->levels();
  const auto index = static_cast<std::size_t>(waveManager->currentLevelIndex < 0 ? 0 : waveManager->currentLevelIndex);
  battlefield->Build(all[index % all.size()].layout);
  waveManager->waveGenerator = battlefield->waveGenerator;
  if (MainMenuManager::Instance) MainMenuManager::Instance->SetPageState(MainMenuManager::PageState::Battle);
}

void MapManager::NextLevel() {
  if (!waveManager) return;
  ++waveManager->currentLevelIndex;
  waveManager->currentWaveIndex = 0;
  SpawnLevel();
}

}  // namespace game
