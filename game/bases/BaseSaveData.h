#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/combat/RobotTypes.h"

namespace game {

class Base;

// One base as saved under "Base_<id>".
struct BaseSaveData {
  using RobotType = RobotKinds::RobotType;

  std::int32_t baseId = 0;
  std::int32_t level = 0;
  std::int32_t currentAmount = 0;
  bool unlocked = false;
  bool occupied = false;
  std::int32_t price = 0;
  RobotType currentSoldierType = RobotType::None;

  // A base with a soldier counts as occupied and saves the soldier's kind;
  // an unlocked base without one saves Pistol, a locked one None. No base
  // gives nullopt and the error "Base parameter cannot be null (Parameter 'b')".
  static std::optional<BaseSaveData> FromBase(const Base* b, std::string* error = nullptr);

  // {"baseId":0,"level":1,"currentAmount":0,"unlocked":true,"occupied":true,"price":100,"currentSoldierType":10}
  std::string ToJson() const;
  // The same into `out`, whose room is kept: saves made in play use it.
  void WriteJson(std::string& out) const;
  // Missing members keep their defaults; text that is no such record gives
  // nullopt and, if asked, why.
  static std::optional<BaseSaveData> FromJson(std::string_view text, std::string* error = nullptr);

  static std::string Key(std::int32_t id);
};

}  // namespace game
