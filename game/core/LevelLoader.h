#pragma once

namespace game {

// Builds the field of a level when the wave manager asks: MapManager, which
// knows the world map and the level catalogue, implements it.
class LevelLoader {
 public:
  // Builds the field of the current level and shows the battle page.
  virtual void SpawnLevel() = 0;
  // After a level's last wave: on to the next level, from its first wave.
  virtual void NextLevel() = 0;

 protected:
  LevelLoader() = default;
  LevelLoader(const LevelLoader&) = default;
  LevelLoader& operator=(const LevelLoader&) = default;
  ~LevelLoader() = default;
};

}  // namespace game
