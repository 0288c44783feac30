#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/waves/MapLevel.h"

namespace game {

class StatsContainer;

// Every map level of the game, read from the level data files at start-up.
//
// The folder holds level_1.json, level_2.json, ... numbered without gaps; at
// least two, because after the last level the second one's waves are replayed.
// Any other .json file there is refused as a misnamed level.
// A file is {"layout": {...}, "meanHealthIncrease": 0.1, "Entries": [wave,
// ...]}; the layout holds "ground" {minX, maxX, minZ, maxZ}, the markers
// "leftBorder" and "rightBorder", "wall" {position, size}, "baseSize" and
// "bases" (points are [x, y, z]); a wave holds the Wave fields by name with
// "waveEntries" and an optional "simultaneousWave" of entries {WaitTime,
// zombieType (a kind name), Amount, level}.
class LevelCatalog {
 public:
  // Stops at the first problem and names file, wave, entry and field in
  // `error`, waves and entries counted from 0 as the wave index counts:
  // `data/levels/level_2.json: wave 7: entry 3: field "zombieType" names an
  // unknown zombie kind "Zombi"`. Besides the shape of every value it refuses
  // a layout that cannot be played (wall outside the ground or not between
  // the bases and the spawn field) and side streams on a field without a lane.
  // Every level's waves get `statsContainer`.
  // Every number must lie in its range of docs/DATA.md.
  static std::optional<LevelCatalog> Load(const std::filesystem::path& folder, const StatsContainer* statsContainer,
                                          std::string* error);

  const std::vector<MapLevel>& levels() const { return levels_; }
  // The wave lists in level order, as the wave manager plays them. The wave
  // loop writes into their entries, so they point into this catalogue.
  std::vector<EnemyLevelWaves*> waves();

 private:
  std::vector<MapLevel> levels_;
};

}  // namespace game
