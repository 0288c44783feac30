/*
 * Converts unit kinds to names and back, and numbers to kinds, through one table per enumeration.
 * The public methods only choose the table; three templates walk it from the front and report a
 * miss as an empty result. A kind absent from its table can be neither named nor read from a file.
 */
#include "game/combat/UnitKinds.h"

#include <utility>

namespace game {

namespace {

using RobotType = UnitKinds::RobotType;
using ZombieType = UnitKinds::ZombieType;

// None and Zombie are listed although no player fields them, so that messages can name them.
constexpr std::array<std::pair<RobotType, std::string_view>, 8> kRobotNames = {{
    {RobotType::None, "None"},
    {RobotType::Zombie, "Zombie"},
    {RobotType::Pistol, "Pistol"},
    {RobotType::BurstRifle, "BurstRifle"},
    {RobotType::Pumpgun, "Pumpgun"},
    {RobotType::SubMachineGun, "SubMachineGun"},
    {RobotType::Sniper, "Sniper"},
    {RobotType::MachineGun, "MachineGun"},
}};

constexpr std::array<std::pair<ZombieType, std::string_view>, 9> kZombieNames = {{
    {ZombieType::Basic, "Basic"},
    {ZombieType::Fast, "Fast"},
    {ZombieType::Gamer, "Gamer"},
    {ZombieType::Construction, "Construction"},
    {ZombieType::WoodShield, "WoodShield"},
    {ZombieType::MetalShield, "MetalShield"},
    {ZombieType::HotDog, "HotDog"},
    {ZombieType::Tank, "Tank"},
    {ZombieType::TankProtected, "TankProtected"},
}};

// The view points at a string literal in the table, so it stays valid for the whole run.
template <typename Kind, std::size_t N>
std::string_view NameIn(const std::array<std::pair<Kind, std::string_view>, N>& table, Kind kind) {
  for (const auto& [candidate, name] : table) {
    if (candidate == kind) return name;
  }
  return {};
}

// Compares the whole name and respects case: "pistol" gives nullopt.
template <typename Kind, std::size_t N>
std::optional<Kind> KindNamed(const std::array<std::pair<Kind, std::string_view>, N>& table, std::string_view name) {
  for (const auto& [kind, candidate] : table) {
    if (candidate == name) return kind;
  }
  return std::nullopt;
}

template <typename Kind, std::size_t N>
std::optional<Kind> KindOfValue(const std::array<std::pair<Kind, std::string_view>, N>& table, std::int64_t value) {
  for (const auto& entry : table) {
    // Widens the enumerator instead of narrowing `value`. Cut to 32 bits, 4294967306 would become
    // 10 and pass for Pistol.
    if (static_cast<std::int64_t>(entry.first) == value) return entry.first;
  }
  return std::nullopt;
}

}  // namespace

std::string_view UnitKinds::Name(RobotType type) { return NameIn(kRobotNames, type); }
std::string_view UnitKinds::Name(ZombieType type) { return NameIn(kZombieNames, type); }

// None and Zombie parse as well, so a caller that needs a player robot has to refuse them itself,
// as IdentifyRobot does.
std::optional<UnitKinds::RobotType> UnitKinds::ParseRobotType(std::string_view name) {
  return KindNamed(kRobotNames, name);
}
std::optional<UnitKinds::ZombieType> UnitKinds::ParseZombieType(std::string_view name) {
  return KindNamed(kZombieNames, name);
}

std::optional<UnitKinds::RobotType> UnitKinds::RobotTypeFromValue(std::int64_t value) {
  return KindOfValue(kRobotNames, value);
}
std::optional<UnitKinds::ZombieType> UnitKinds::ZombieTypeFromValue(std::int64_t value) {
  return KindOfValue(kZombieNames, value);
}

}  // namespace game
