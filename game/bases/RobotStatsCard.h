#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Behaviour.h"

namespace platform {
class Text;
}  // namespace platform

namespace game {

// One row of the robot stats panel: a number in its unit or a word, and
// beside it what the player can buy for it right now (nothing, for most).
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
  // The unit written after the number ("s" for a time); empty for a count.
  std::string suffix;

  // The number in the row's format and unit, with no gain beside it.
  void SetAmount(float current);
  void SetInfo(std::string_view s);
  // What an affordable purchase would change; empty hides it.
  void SetGain(std::string_view gain);

  // `value` as `format` asks ("F0", "F1", ...); a format without a count of
  // decimals shows none.
  static std::string Format(float value, std::string_view format);
};

}  // namespace game
