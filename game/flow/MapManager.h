#pragma once

#include "game/core/LevelLoader.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"

namespace platform {
class GameObject;
}

namespace game {

class Battlefield;
class LevelCatalog;
class WaveManager;

// Moves play from one map level to the next and builds the field of the
// current one; shows and hides the world map when the main menu enters or
// leaves its map page. The map's tiles and camera glide come with the world
// map itself.
class MapManager : public platform::Behaviour, public LevelLoader {
 public:
  static inline MapManager* Instance = nullptr;

  platform::GameObject* worldMap = nullptr;
  Battlefield* battlefield = nullptr;
  LevelCatalog* levels = nullptr;
  WaveManager* waveManager = nullptr;

  void Awake() override { Instance = this; }
  void OnEnable() override;
  void OnDestroy() override {
    if (Instance == this) Instance = nullptr;
  }

  void OpenMenu();
  void CloseMenu();

  // Builds the field of the wave manager's current level, points the wave
  // manager at its spawn field and shows the battle page.
  void SpawnLevel() override;
  // After a level's last wave: on to the next level, from its first wave.
  void NextLevel() override;

};

}  // namespace game
