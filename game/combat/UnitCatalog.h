#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "game/combat/RobotStats.h"
#include "game/combat/RobotTypes.h"

namespace game {

// Every unit kind of both sides, read from the units data file at start-up.
// The assets are shared read-only; hand them out by reference and never copy
// one to change it.
//
// File layout: {"robots": [entry, ...], "zombies": [entry, ...]} with one entry
// per kind. An entry holds the RobotStats fields by name ("template" for
// templateName); kinds are written as names ("Pistol") or their numbers (10).
// Robot entries name their kind in "type", zombie entries in "zombieType".
// Fields with a default in RobotStats may be left out, and so may the card
// pictures and a level entry's bulletType and bulletIndex.
class UnitCatalog {
 public:
  using RobotType = RobotKinds::RobotType;
  using ZombieType = RobotKinds::ZombieType;
  using TemplateCheck = std::function<bool(std::string_view)>;

  // Stops at the first problem and names file, entry and field in `error`:
  // `data/units.json: zombie "Tank": field "levelStats" is missing`. Every
  // kind must be listed exactly once and its template known to `hasTemplate`.
  // Every number must lie in its range of docs/DATA.md.
  static std::optional<UnitCatalog> Load(const std::filesystem::path& file, const TemplateCheck& hasTemplate,
                                         std::string* error);

  // nullptr for None, Zombie and numbers outside the enumerations.
  const RobotStats* FindRobot(RobotType type) const;
  const RobotStats* FindZombie(ZombieType type) const;

  // In enumeration order, whatever the order in the file.
  const std::array<RobotStats, 6>& robots() const { return robots_; }
  const std::array<RobotStats, 9>& zombies() const { return zombies_; }

 private:
  std::array<RobotStats, 6> robots_;
  std::array<RobotStats, 9> zombies_;
};

}  // namespace game
