/*
 * Turns a level into a price, a reload time or a health value; price and health follow powers of
 * their factors.
 */
#include "game/bases/BaseStats.h"

#include <cmath>

namespace game {

float BaseStats::GetPrice(std::int32_t level) const {
  return startPrice + basePrice * std::pow(upgradePriceMultiply, static_cast<float>(level));
}

// Level 1 keeps the base time; with a reductionFactor of 0.5, level 3 divides it by 0.5 * 2 + 1 =
// 2.
float BaseStats::GetReloadTime(float baseReloadTime, std::int32_t level) const {
  return baseReloadTime / (reductionFactor * static_cast<float>(level - 1) + 1.0f);
}

float BaseStats::GetHealth(std::int32_t level) const {
  return baseHealth * std::pow(increaseFactor, static_cast<float>(level));
}

}  // namespace game
