/*
 * Pins the numbers and names that stand for robot and zombie kinds, together with the lookups that
 * turn them back. One test fixes the numbers, the next sends kinds out through Name or a cast and
 * back through the parser or number lookup, and the last feeds in values that match nothing. The
 * tests share no state and need no scene.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "game/combat/UnitKinds.h"

namespace {

using game::UnitKinds;
using RobotType = UnitKinds::RobotType;
using ZombieType = UnitKinds::ZombieType;

TEST(UnitKindsTest, SavedNumbersOfTheKindsStayFixed) {
  EXPECT_EQ(static_cast<std::int32_t>(RobotType::None), -1);
  EXPECT_EQ(static_cast<std::int32_t>(RobotType::Zombie), 0);
  // Numbers follow array position: index 0 must be 10 and index 2 must be 30, so reordering
  // playerRobots fails here.
  for (std::size_t i = 0; i < UnitKinds::playerRobots.size(); ++i) {
    EXPECT_EQ(static_cast<std::int32_t>(UnitKinds::playerRobots[i]), 10 * static_cast<std::int32_t>(i + 1));
  }
  for (std::size_t i = 0; i < UnitKinds::zombies.size(); ++i) {
    EXPECT_EQ(static_cast<std::int32_t>(UnitKinds::zombies[i]), static_cast<std::int32_t>(i));
  }
}

TEST(UnitKindsTest, NamesAndNumbersLeadBackToTheirKind) {
  for (const RobotType type :
       {RobotType::None, RobotType::Zombie, RobotType::Pistol, RobotType::BurstRifle, RobotType::Pumpgun,
        RobotType::SubMachineGun, RobotType::Sniper, RobotType::MachineGun}) {
    EXPECT_EQ(UnitKinds::ParseRobotType(UnitKinds::Name(type)), type);
    EXPECT_EQ(UnitKinds::RobotTypeFromValue(static_cast<std::int32_t>(type)), type);
  }
  for (const ZombieType type : UnitKinds::zombies) {
    EXPECT_EQ(UnitKinds::ParseZombieType(UnitKinds::Name(type)), type);
    EXPECT_EQ(UnitKinds::ZombieTypeFromValue(static_cast<std::int32_t>(type)), type);
  }
  EXPECT_EQ(UnitKinds::Name(RobotType::SubMachineGun), "SubMachineGun");
  EXPECT_EQ(UnitKinds::Name(ZombieType::TankProtected), "TankProtected");
}

TEST(UnitKindsTest, StrayNumbersAndNamesAreNoKind) {
  // 15 lies between two robot numbers and must not be rounded to either; -1 is None for robots but
  // no zombie kind.
  EXPECT_EQ(UnitKinds::RobotTypeFromValue(15), std::nullopt);
  EXPECT_EQ(UnitKinds::RobotTypeFromValue(1), std::nullopt);
  EXPECT_EQ(UnitKinds::ZombieTypeFromValue(9), std::nullopt);
  EXPECT_EQ(UnitKinds::ZombieTypeFromValue(-1), std::nullopt);
  // Parsing is case-sensitive, so a lowercase spelling of Pistol finds nothing.
  EXPECT_EQ(UnitKinds::ParseRobotType("pistol"), std::nullopt);
  EXPECT_EQ(UnitKinds::ParseZombieType(""), std::nullopt);
  EXPECT_EQ(UnitKinds::Name(static_cast<RobotType>(15)), "");
}

}  // namespace
