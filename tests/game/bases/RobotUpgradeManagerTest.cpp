/*
 * Buys robots through the upgrade manager and checks three results together: the soldier now
 * standing on a base, the analytics events sent and the log. SpawnRobot is called either with a
 * kind alone, which acts on Base::currentSelectedBase, or with an explicit base and a flag that
 * marks a spawn made for a load. The unlock tests then read the tables, globally and per base,
 * which are filled when the bases are built. Catalog changes therefore have to come before
 * RebuildBases.
 */
#include "BaseFixture.h"
#include "game/bases/RobotUnlockManager.h"
#include "game/bases/RobotUpgradeManager.h"
#include "platform/core/Log.h"

namespace {

using bases_testing::BaseFixture;
using game::Base;
using game::RobotUnlockManager;
using game::RobotUpgradeManager;
using platform::LogLevel;
using RobotType = game::RobotKinds::RobotType;

class RobotUpgradeManagerTest : public BaseFixture {
 protected:
  // Selection is static state, so it is set anew for each test. Base 1 is unlocked and selected,
  // which is why one-argument spawns below are checked there.
  RobotUpgradeManagerTest() {
    base(1).UnlockBase(true);
    Base::currentSelectedBase = &base(1);
  }

  RobotUpgradeManager& upgrades() { return *RobotUpgradeManager::Instance; }
};

TEST_F(RobotUpgradeManagerTest, ABaseWithALivingSniperRefusesASecondOneButTakesAPistol) {
  int bought = 0;
  platform::EventToken token = RobotUpgradeManager::OnRobotBought.Subscribe([&bought] { ++bought; });
  ASSERT_TRUE(upgrades().SpawnRobot(RobotType::Sniper));
  game::Soldier* sniper = base(1).currentSoldier;
  EXPECT_TRUE(Sent("RobotBought:Sniper:0"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "RobotBought:Sniper"));

  // The refusal must leave the same soldier object in place, so the pointer is compared and not
  // just the kind.
  EXPECT_FALSE(upgrades().SpawnRobot(RobotType::Sniper));
  EXPECT_EQ(base(1).currentSoldier, sniper);
  EXPECT_TRUE(base(1).IsSoldierAssigned(RobotType::Sniper));

  EXPECT_TRUE(upgrades().SpawnRobot(RobotType::Pistol));
  EXPECT_EQ(TypeOn(base(1)), RobotType::Pistol);
  EXPECT_FALSE(sniper->gameObject().activeSelf());
  EXPECT_TRUE(log.Contains(LogLevel::Info, "switch soldier"));
  // Sniper and pistol make two; the refused second sniper raised no event.
  EXPECT_EQ(bought, 2);
  RobotUpgradeManager::OnRobotBought.Unsubscribe(token);
}

TEST_F(RobotUpgradeManagerTest, ABaseWhoseSniperIsDeadTakesANewSniper) {
  ASSERT_TRUE(upgrades().SpawnRobot(RobotType::Sniper));
  game::Soldier* dead = base(1).currentSoldier;
  // Only the flag is set, so the dead soldier still occupies the base when the next spawn is
  // tried. Occupancy alone must not block the same kind.
  dead->robot->isDeath = true;
  EXPECT_TRUE(base(1).CanAssignSoldier(RobotType::Sniper));
  EXPECT_TRUE(base(1).CanAssignSoldier(RobotType::Pistol));
  ASSERT_TRUE(upgrades().SpawnRobot(RobotType::Sniper));
  EXPECT_NE(base(1).currentSoldier, dead);
  EXPECT_EQ(TypeOn(base(1)), RobotType::Sniper);
}

TEST_F(RobotUpgradeManagerTest, WithoutASelectedBaseNothingIsBought) {
  Base::currentSelectedBase = nullptr;
  EXPECT_FALSE(upgrades().SpawnRobot(RobotType::Pistol));
  EXPECT_TRUE(platform::AnalyticsService::Sent().empty());
}

// The pistol is a substitute for the soldier only: the event still names the requested Pumpgun.
TEST_F(RobotUpgradeManagerTest, AKindWithoutAPoolFallsBackToAPistolOnTheGivenBase) {
  EXPECT_TRUE(upgrades().SpawnRobot(RobotType::Pumpgun, &base(2), false));
  EXPECT_EQ(TypeOn(base(2)), RobotType::Pistol);
  EXPECT_EQ(base(2).currentSoldier->currentBase, &base(2));
  EXPECT_TRUE(Sent("SoldierSpawned:Pumpgun:0"));
}

// The true flag silences both the analytics event and the log line, while the sniper is still
// placed.
TEST_F(RobotUpgradeManagerTest, ASpawnForALoadSendsNoAnalyticsEvent) {
  EXPECT_TRUE(upgrades().SpawnRobot(RobotType::Sniper, &base(2), true));
  EXPECT_EQ(TypeOn(base(2)), RobotType::Sniper);
  EXPECT_TRUE(platform::AnalyticsService::Sent().empty());
  EXPECT_FALSE(log.Contains(LogLevel::Info, "SoldierSpawned:Sniper"));
}

TEST_F(RobotUpgradeManagerTest, WithoutASpawnerNothingIsAssigned) {
  // The spawner must be gone before the next line runs, hence the immediate destroy. Both forms of
  // SpawnRobot then fail and leave their base empty.
  scene().DestroyImmediate(spawner->gameObject());
  EXPECT_FALSE(upgrades().SpawnRobot(RobotType::Pistol, &base(2), false));
  EXPECT_FALSE(upgrades().SpawnRobot(RobotType::Pistol));
  EXPECT_EQ(base(2).currentSoldier, nullptr);
  EXPECT_EQ(base(1).currentSoldier, nullptr);
}

TEST_F(RobotUpgradeManagerTest, SelectingACardPutsItsKindOnTheSelectedBaseUnlessItStandsThere) {
  upgrades().SelectRobot(sniper);
  game::Soldier* first = base(1).currentSoldier;
  EXPECT_EQ(TypeOn(base(1)), RobotType::Sniper);
  upgrades().SelectRobot(sniper);
  // The same pointer shows that the second selection did not replace the soldier with another
  // sniper.
  EXPECT_EQ(base(1).currentSoldier, first);
  EXPECT_EQ(upgrades().GetRobotsLevel(RobotType::Sniper), 1);
}

using RobotUnlockManagerTest = BaseFixture;

TEST_F(RobotUnlockManagerTest, EveryKindStartsUnlockedGloballyAndOnEveryBaseOfTheRegistry) {
  const RobotUnlockManager& unlocks = *RobotUnlockManager::Instance;
  EXPECT_TRUE(log.Contains(LogLevel::Info, "unlockUpToIndex: 1"));
  // This id belongs to none of the bases. The per-base lookup must answer false for it even though
  // the same kind is unlocked globally.
  const game::BaseID foreign;
  for (const RobotType type : RobotUnlockManager::kRobotTypes) {
    EXPECT_TRUE(unlocks.IsUnlocked(type));
    for (int id = 0; id < 3; ++id) EXPECT_TRUE(unlocks.IsUnlocked(base(id).baseId, type));
    EXPECT_FALSE(unlocks.IsUnlocked(foreign, type)) << "tables are keyed by the bases' own ids";
  }
  EXPECT_TRUE(registry->IsRobotUnlockedForBase(base(2).baseId, RobotType::MachineGun));
  EXPECT_FALSE(registry->IsRobotUnlockedForBase(foreign, RobotType::MachineGun));
}

TEST_F(RobotUnlockManagerTest, TheSavedRecordsGoBaseByBaseInDeclarationOrder) {
  const std::vector<game::UnlockedRobotData> records = RobotUnlockManager::Instance->Save();
  ASSERT_EQ(records.size(), 3u * RobotUnlockManager::kRobotTypes.size());
  EXPECT_EQ(records.front().baseId, &base(0).baseId);
  EXPECT_EQ(records.front().robotType, RobotType::None);
  // Each base's block is as long as kRobotTypes, so index 8 falls into the second block as long as
  // there are five to eight kinds.
  EXPECT_EQ(records[8].baseId, &base(1).baseId);
  EXPECT_EQ(records.back().robotType, RobotType::MachineGun);
  EXPECT_TRUE(records.back().isUnlocked);
}

TEST_F(RobotUnlockManagerTest, TheAuthoredStartFlagsFillTheTables) {
  catalog.robotUnlocks = {{RobotType::Sniper, false}};
  RebuildBases();
  const RobotUnlockManager& unlocks = *RobotUnlockManager::Instance;
  EXPECT_FALSE(unlocks.IsUnlocked(RobotType::Sniper));
  EXPECT_FALSE(unlocks.IsUnlocked(base(0).baseId, RobotType::Sniper));
  EXPECT_TRUE(unlocks.IsUnlocked(base(0).baseId, RobotType::Pistol)) << "kinds the table leaves out start unlocked";
}

}  // namespace
