#include "game/flow/MapManager.h"

#include "platform/core/GameObject.h"

namespace game {

void MapManager::OpenMenu() {
  if (worldMap) worldMap->SetActive(true);
}

void MapManager::CloseMenu() {
  if (worldMap) worldMap->SetActive(false);
}

void MapManager::SpawnLevel() { ++spawnedLevels; }

void MapManager::NextLevel() { ++levelsAdvanced; }

}  // namespace game
