#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace game {

class BaseStats;

// The barricade's stored record: its level and the price and health tuning
// it was bought with, so a saved game keeps the prices it was played at.
class BaseBarricadaSave {
 public:
  std::int32_t currentLevel = 0;
  float basePrice = 0.0f;
  float baseHealth = 0.0f;

  std::string ToJson() const;
  // The same into `out`, whose room is kept: saves made in play use it.
  void WriteJson(std::string& out) const;
  // Text that does not parse counts as no record: level 0 and the tuning of
  // `defaults` stay, with a warning in `warning`. A member that is missing,
  // not finite or not positive keeps the value of `defaults` (a wall of 0
  // health would fall at the first blow); a level below 0 is 0.
  static BaseBarricadaSave FromJson(std::string_view text, const BaseStats& defaults, std::string* warning);
};

}  // namespace game
