#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Behaviour.h"

namespace platform {
class Text;
}  // namespace platform

namespace game {

// One row of the robot stats panel: a value and what the next level adds,
// or a word for the stats shown as words.
class RobotStatsCard : public platform::Behaviour {
 public:
  enum class StatsType : std::int32_t {
    Damage = 0,
    DamagePerSecond = 1,
    Health = 2,
    AttackSpeed = 3,
    MovementSpeed = 4,
    Range = 5,
    ReloadSpeed = 6
  };

  StatsType statsType = StatsType::Damage;
  platform::Text* currentAmountText = nullptr;
  platform::Text* upgradeAmountText = nullptr;
  // "F" and the number of decimals.
  std::string format = "F0";
  std::string suffix;

  // Damage and health keep the row's own format and show no unit; every
  // other number is a time or a rate, shown with one decimal and "s".
  void SetAmount(float current, float upgrade);
  void SetInfo(std::string_view s);

  // `value` as `format` asks ("F0", "F1", ...); a format without a count of
  // decimals shows none.
  static std::string Format(float value, std::string_view format);
};

}  // namespace game
