#include "game/economy/BaseStats.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game {

float BaseStats::GetPrice(std::int32_t level) const {
  return startPrice + basePrice * std::pow(upgradePriceMultiply, static_cast<float>(level));
}

std::int32_t BaseStats::GetWholePrice(std::int32_t level) const {
  // A hair over, so a float that lands a rounding error short of a whole
  // number (1.4 squared) is not cut a coin short.
  const double value = static_cast<double>(GetPrice(level)) * (1.0 + 1e-6);
  constexpr double kLimit = 2147483647.0;
  if (!(value < kLimit)) return value > 0.0 ? std::numeric_limits<std::int32_t>::max() : 0;
  return static_cast<std::int32_t>(std::floor(std::max(value, -kLimit)));
}

float BaseStats::GetReloadTime(float baseReloadTime, std::int32_t level) const {
  return baseReloadTime / (reductionFactor * static_cast<float>(level - 1) + 1.0f);
}

float BaseStats::GetHealth(std::int32_t level) const {
  return baseHealth * std::pow(increaseFactor, static_cast<float>(level));
}

}  // namespace game
