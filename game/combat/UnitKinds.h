#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "game/combat/RobotTypes.h"

namespace game {

// The kinds as data: the lists to walk, their names as the data files and logs
// spell them, and checked conversions from numbers read from saves and files.
class UnitKinds {
 public:
  using RobotType = RobotKinds::RobotType;
  using ZombieType = RobotKinds::ZombieType;

  // The kinds a player can field, in value order.
  static constexpr std::array<RobotType, 6> playerRobots = {RobotType::Pistol,  RobotType::BurstRifle,
                                                            RobotType::Pumpgun, RobotType::SubMachineGun,
                                                            RobotType::Sniper,  RobotType::MachineGun};
  static constexpr std::array<ZombieType, 9> zombies = {
      ZombieType::Basic,       ZombieType::Fast,   ZombieType::Gamer, ZombieType::Construction, ZombieType::WoodShield,
      ZombieType::MetalShield, ZombieType::HotDog, ZombieType::Tank,  ZombieType::TankProtected};

  // The enumerator's name ("Pistol", "None"); empty for a number that is none of them.
  static std::string_view Name(RobotType type);
  static std::string_view Name(ZombieType type);

  static std::optional<RobotType> ParseRobotType(std::string_view name);
  static std::optional<ZombieType> ParseZombieType(std::string_view name);

  // Only the enumeration's own values; a stray number from a save gives nullopt.
  static std::optional<RobotType> RobotTypeFromValue(std::int64_t value);
  static std::optional<ZombieType> ZombieTypeFromValue(std::int64_t value);
};

}  // namespace game
