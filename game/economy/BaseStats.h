#pragma once

#include <cstdint>

namespace game {

// Tuning of a base (unlock price, upgrade prices, reload shortening) and of
// the barricade (health per level). Loaded once and shared read-only.
class BaseStats {
 public:
  std::int32_t startUnlockPrice = 0;
  float basePrice = 0.0f;
  float reductionFactor = 0.0f;
  float upgradePriceMultiply = 1.0f;
  float baseHealth = 0.0f;
  float increaseFactor = 1.0f;
  float startPrice = 0.0f;

  float GetPrice(std::int32_t level) const;
  // GetPrice cut to whole coins: what a control shows, the wallet is
  // charged and the save keeps. Far levels that outgrow an int cost the most
  // an int holds.
  std::int32_t GetWholePrice(std::int32_t level) const;
  float GetReloadTime(float baseReloadTime, std::int32_t level) const;
  float GetHealth(std::int32_t level) const;
};

}  // namespace game
