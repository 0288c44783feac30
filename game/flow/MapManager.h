#pragma once

#include "platform/core/Behaviour.h"

namespace platform {
class GameObject;
}

namespace game {

// Shows and hides the world map when the main menu enters or leaves its map
// page, and moves play on from one map level to the next. So far it counts
// the level builds and moves asked of it; the tiles and the camera glide
// come with the world map itself.
class MapManager : public platform::Behaviour {
 public:
  static inline MapManager* Instance = nullptr;

  platform::GameObject* worldMap = nullptr;

  void Awake() override { Instance = this; }
  void OnDestroy() override {
    if (Instance == this) Instance = nullptr;
  }

  void OpenMenu();
  void CloseMenu();

  // Builds the current map level's scene and shows the battle page.
  void SpawnLevel();
  // Moves the map on to the next map level after a level's last wave.
  void NextLevel();

  int spawnedLevels = 0;   // levels built, until the map builds real ones
  int levelsAdvanced = 0;  // moves to the next level, likewise
};

}  // namespace game
