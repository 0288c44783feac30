#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Vector3.h"

namespace game {

// The world map as authored in data/worldmap.json: one tile per map level in
// map order, where the map camera may go and how far it zooms, and the money
// each new map level starts from.
struct WorldMapCatalog {
  std::vector<platform::Vector3> tiles;
  float cameraHeight = 30.0f;
  // (min, max) of the map camera's x and z.
  float xLimits[2] = {0.0f, 0.0f};
  float zLimits[2] = {0.0f, 0.0f};
  // Bounds of the map camera's field of view, and the one it starts with.
  float minZoom = 5.0f;
  float maxZoom = 100.0f;
  float startZoom = 60.0f;
  std::int32_t nextLevelStartMoney = 0;

  // Nothing on the first problem, with a message naming the file and field.
  static std::optional<WorldMapCatalog> Load(const std::filesystem::path& file, std::string* error);
  // For a data folder without a map (a balance trial's): a zigzag of tiles,
  // one per map level, the same look as the shipped map.
  static WorldMapCatalog Default(std::size_t levelCount);
};

}  // namespace game
