#include "game/flow/MapManager.h"

#include "game/flow/Battlefield.h"
#include "game/flow/GameManager.h"
#include "game/flow/MainMenuManager.h"
#include "game/flow/MapDragController.h"
#include "game/flow/NextLevelManager.h"
#include "game/flow/WorldMap.h"
#include "game/waves/EnemyRobotSpawner.h"
#include "game/waves/LevelCatalog.h"
#include "game/waves/WaveGenerator.h"
#include "game/waves/WaveManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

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
  if (worldMapView) worldMapView->OpenMenu(FixIndex());
}

void MapManager::CloseMenu() {
  if (worldMap) worldMap->SetActive(false);
}

int MapManager::FixIndex() {
  if (!waveManager) return 0;
  const int tiles = worldMapView ? static_cast<int>(worldMapView->mapTiles.size()) : 0;
  const int index = waveManager->currentLevelIndex;
  if (index < 0 || (worldMapView && index > tiles)) {
    platform::Log::Error("all levels cleared");
    // Only the map level moves: the wave index stays, so a finished level
    // is still seen as finished.
    waveManager->currentLevelIndex = 0;
    return 0;
  }
  return index;
}

void MapManager::GoToLevel(int index) {
  if (MainMenuManager::Instance) MainMenuManager::Instance->stayOnMenu = false;
  movingOn_ = false;
  if (waveManager) {
    // Both together, at the moment the map moves on: a save taken before
    // this still holds the finished level at its end, never its first wave.
    waveManager->currentWaveIndex = 0;
    waveManager->currentLevelIndex = index;
  }
  SpawnLevel();
}

void MapManager::SpawnLevel() {
  if (!battlefield || !levels || !waveManager) return;
  const auto& all = levels->levels();
  if (all.empty()) {
    platform::Log::Error("There are no map levels to build");
    return;
  }
  const int count = static_cast<int>(all.size());
  const int index = ((waveManager->currentLevelIndex % count) + count) % count;
  battlefield->Build(all[static_cast<std::size_t>(index)].layout);
  waveManager->waveGenerator = battlefield->waveGenerator;
  if (EnemyRobotSpawner::instance) EnemyRobotSpawner::instance->SizePoolsForPlayingLevel();
  if (MainMenuManager::Instance) MainMenuManager::Instance->SetPageState(MainMenuManager::PageState::Battle);
}

void MapManager::NextLevel() {
  if (movingOn_) return;
  movingOn_ = true;
  StartRoutine(MoveOn());
}

platform::Routine MapManager::MoveOn() {
  co_await platform::EndOfFrame{};
  if (MainMenuManager* menu = MainMenuManager::Instance) {
    menu->SetPageState(MainMenuManager::PageState::MapMenu);
    menu->stayOnMenu = true;
  }
  OpenMenu();
  co_await platform::EndOfFrame{};
  const int tile = FixIndex();
  if (worldMapView) {
    worldMapView->NextLevel(tile);
  }
  if (nextLevelManager) nextLevelManager->NextLevel();
  if (MapDragController::Instance) MapDragController::Instance->SetCanDrag(false);
  if (!worldMapView) GoToLevel(tile + 1);
}

}  // namespace game
