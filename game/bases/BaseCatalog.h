#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/economy/BaseStats.h"
#include "game/combat/RobotTypes.h"
#include "platform/core/Vector3.h"

namespace game {

// The tuning of the bases and the barricade, read from the bases data file
// at start-up.
//
// File layout:
//   {"baseStats": {BaseStats fields}, "barricadeStats": {BaseStats fields},
//    "soldierSpot": [x, y, z], "bases": [{"price": n}, ...],
//    "robotUnlocks": {"<RobotType name>": true or false, ...}}
// Every BaseStats field is required. "bases" lists one entry per base, in id
// order, with its price before anything recomputes it. "robotUnlocks" gives
// every robot kind (None and Zombie too) its start flag in the unlock tables.
class BaseCatalog {
 public:
  using RobotType = RobotKinds::RobotType;

  // Stops at the first problem and names file, entry and field in `error`:
  // `data/bases.json: bases entry 2: field "price" must lie between 0 and 1000000000 (it is -5)`.
  // Every number must lie in its range of docs/DATA.md.
  static std::optional<BaseCatalog> Load(const std::filesystem::path& file, std::string* error);

  BaseStats baseStats;
  // Not const in use: a saved barricade brings back the price and health it
  // was saved with.
  BaseStats barricadeStats;
  // Where a base's soldier stands, from the base's own position.
  platform::Vector3 soldierSpot;
  std::vector<std::int32_t> basePrices;
  std::map<RobotType, bool> robotUnlocks;
};

}  // namespace game
