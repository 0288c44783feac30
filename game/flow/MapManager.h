#pragma once

#include "game/core/LevelLoader.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/InstanceSlot.h"

namespace platform {
class GameObject;
}

namespace game {

class Battlefield;
class LevelCatalog;
class NextLevelManager;
class WaveManager;
class WorldMap;

// Moves play from one map level to the next and builds the field of the
// current one; shows and hides the world map when the main menu enters or
// leaves its map page.
class MapManager : public platform::Behaviour, public LevelLoader {
 public:
  static inline platform::InstanceSlot<MapManager> Instance;

  platform::GameObject* worldMap = nullptr;
  WorldMap* worldMapView = nullptr;
  NextLevelManager* nextLevelManager = nullptr;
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

  // The tile of the current map level. An index past the last tile means
  // every level was played: logged, and the map starts over at 0. One below
  // 0 (a damaged save) starts over too.
  int FixIndex();
  // Starts map level `index` from its first wave.
  void GoToLevel(int index);
  void GoToNextLevel() { NextLevel(); }

  // Builds the field of the wave manager's current level, points the wave
  // manager at its spawn field and shows the battle page.
  void SpawnLevel() override;
  // After a level's last wave: the map page, the walk to the next tile and
  // the reset, then the next level from its first wave. Once at a time.
  void NextLevel() override;
  bool movingOn() const { return movingOn_; }

 private:
  platform::Routine MoveOn();

  bool movingOn_ = false;
};

}  // namespace game
