#include "game/combat/RobotStats.h"

#include <cmath>
#include <limits>

#include "platform/core/Check.h"
#include "platform/core/Mathf.h"

namespace game {

namespace {

constexpr float kLevelGrowth = 1.1f;
constexpr float kUpgradePriceCap = 400.0f;

// Cheap upgrades let damage pass the int32 range near level 200; it stays at
// the largest value instead of wrapping.
std::int32_t CeilToInt32(float value) {
  constexpr float kLimit = 2147483648.0f;  // 2^31
  const float up = std::ceil(value);
  if (!(up < kLimit)) return std::numeric_limits<std::int32_t>::max();
  if (up < -kLimit) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(up);
}

}  // namespace

const RobotLevelStats& RobotStats::GetLevelStats(std::int32_t level) const {
  LH_CHECK(!levelStats.empty() && "a unit kind needs its base level entry");
  const RobotLevelStats& base = levelStats.front();
  _stats.damage = base.damage;
  _stats.maxHealth = base.maxHealth;
  _stats.attackRange = base.attackRange;
  _stats.movingSpeed = base.movingSpeed;
  _stats.bulletIndex = base.bulletIndex;
  // Each step rounds a single-precision product, so whole multiples stay
  // exact: 10 * 1.1f is 11, not 12.
  for (std::int32_t step = 1; step < level; ++step) {
    _stats.damage = CeilToInt32(static_cast<float>(_stats.damage) * kLevelGrowth);
    _stats.maxHealth = std::ceil(_stats.maxHealth * kLevelGrowth);
  }
  return _stats;
}

float RobotStats::GetUpgradePrice(std::int32_t level) const {
  float price = baseUpgradePrice * platform::Mathf::Pow(priceMultiplier, static_cast<float>(level));
  if (price > kUpgradePriceCap) price = baseUpgradePrice + kUpgradePriceCap;
  return std::ceil(price);
}

std::int32_t RobotStats::GetPrice() const { return CeilToInt32(baseBuyPrice); }

}  // namespace game
