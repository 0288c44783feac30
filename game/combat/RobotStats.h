#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/combat/RobotLevelStats.h"
#include "game/combat/RobotTypes.h"
#include "game/combat/SpecialAttack.h"

namespace game {

// One unit kind of either side: identity, display texts, prices, kill reward
// and fighting numbers. Loaded once (UnitCatalog) and shared read-only; the
// only thing that changes is the result record of GetLevelStats.
class RobotStats {
 public:
  using RobotType = RobotKinds::RobotType;
  using ZombieType = RobotKinds::ZombieType;

  std::string robotName;
  std::string description;
  std::string robotSprite;          // card picture
  std::string disabledRobotSprite;  // card picture while locked
  RobotType type = RobotType::Zombie;
  ZombieType zombieType = ZombieType::Basic;
  // Entry 0 is the base level and the only one levels are derived from;
  // every loaded asset has it.
  std::vector<RobotLevelStats> levelStats;
  float baseUpgradePrice = 128.0f;
  float priceMultiplier = 1.8f;
  float reloadSpeed = 0.0f;  // seconds a base needs to load one shot, before upgrades
  float attackSpeed = 0.0f;  // seconds between two attack decisions
  std::string templateName;  // the object template of the unit ("template" in the data file)
  float baseBuyPrice = 128.0f;
  float buyPriceMultiplier = 1.8f;  // authored only; the purchase price does not grow
  std::int32_t CoinReward = 10;     // credited to the level when a zombie of this kind dies
  SpecialAttack special;           // zombies only ("special" in the data file)

  // Entry 0 scaled to `level`: damage and health grow by 1.1 per level above
  // 1, rounded up each step; levels below 2 give entry 0 itself. The answer
  // is this asset's one result record, refilled on every call, so copy what
  // you need before anything asks this asset again.
  const RobotLevelStats& GetLevelStats(std::int32_t level) const;

  // The upgrade offered at the kind's current `level`. Growth stops once past
  // 400: from then on every upgrade costs the base price plus 400. A whole
  // number.
  float GetUpgradePrice(std::int32_t level) const;

  // baseBuyPrice rounded up, whatever the level.
  std::int32_t GetPrice() const;

 private:
  mutable RobotLevelStats _stats;
};

}  // namespace game
