#pragma once

#include <filesystem>
#include <string>

#include "game/bases/BaseCatalog.h"
#include "game/combat/UnitCatalog.h"
#include "game/flow/TutorialCatalog.h"
#include "game/flow/WorldMapCatalog.h"
#include "game/presentation/PoolCatalog.h"
#include "game/waves/LevelCatalog.h"
#include "game/waves/StatsContainer.h"

namespace platform {
class Scene;
}

namespace game {

// Every authored data file the game reads at start-up, loaded and checked
// once. Object templates keep references into it, so it stays put (no copy,
// no move) and outlives the world that uses it.
class GameData {
 public:
  GameData() = default;
  GameData(const GameData&) = delete;
  GameData& operator=(const GameData&) = delete;

  // The data folder of this checkout, compiled in.
  static std::filesystem::path DefaultFolder() { return LANEHOLD_DATA_DIR; }

  // Where the game at `executable` keeps its data: `data/` beside it (a
  // build folder, or a copied build), else the install's (InstallLayout:
  // `../share/lanehold/data`), else the checkout's own folder, so a copied
  // or installed game runs without the source tree.
  static std::filesystem::path FolderFor(const std::filesystem::path& executable);

  // First checks that `folder` holds units.json, pools.json, bases.json and
  // levels/; then registers the unit and pool templates in `scene` and loads
  // them; worldmap.json when the folder has one (else a map of one tile per
  // level), tutorial.json when it has one (else the shipped guide). Stops at the first problem: false, with a message that names the
  // file, the entry and the field.
  bool Load(platform::Scene& scene, const std::filesystem::path& folder, std::string* error);

  const UnitCatalog& units() const { return units_; }
  const PoolCatalog& pools() const { return pools_; }
  const StatsContainer& stats() const { return stats_; }
  // Not const: the wave loop writes into the entries of the waves it plays.
  LevelCatalog& levels() { return levels_; }
  // Not const: a saved barricade brings back the tuning it was saved with.
  BaseCatalog& bases() { return bases_; }
  const WorldMapCatalog& worldMap() const { return worldMap_; }
  const TutorialCatalog& tutorial() const { return tutorial_; }

 private:
  bool LoadWorldMap(const std::filesystem::path& folder, std::string* error);
  bool LoadTutorial(const std::filesystem::path& folder, std::string* error);

  UnitCatalog units_;
  PoolCatalog pools_;
  StatsContainer stats_;
  LevelCatalog levels_;
  BaseCatalog bases_;
  WorldMapCatalog worldMap_;
  TutorialCatalog tutorial_;
};

}  // namespace game
