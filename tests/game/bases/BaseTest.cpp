/*
 * Follows a base through pricing, loading, buying, upgrading and resetting, in the small scene of
 * BaseFixture. A loading test unlocks the base, calls HasSoldierUnlocked to get a soldier onto it,
 * then calls Play and raises OnWaveStart; the order matters because a base refuses to unlock once
 * play has begun. Wallet tests write player->money directly, so no money event goes out unless the
 * test raises one. Static events, the analytics record and the settings store are shared state,
 * which the tests unsubscribe from, clear or read back.
 */
#include <limits>
#include <string>

#include "BaseFixture.h"
#include "game/bases/Base.h"
#include "game/economy/BaseStats.h"
#include "game/bases/BoosterManager.h"
#include "game/bases/ReloadUI.h"
#include "game/core/WaveLoop.h"
#include "game/waves/WaveManager.h"
#include "platform/core/Log.h"
#include "platform/store/Settings.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

using bases_testing::BaseFixture;
using game::Base;
using platform::LogLevel;
using RobotType = game::RobotKinds::RobotType;

using BaseTest = BaseFixture;

// A level as it is set, the level the base must report for it, and the whole-number price of the
// next upgrade from there.
struct PriceCase {
  int storedLevel;
  int level;
  int price;
};

TEST_F(BaseTest, TheUpgradePriceGrowsWithTheLevelTruncatedAndALevelOfZeroOrBelowReadsAsOne) {
  const PriceCase cases[] = {
      {1, 1, 100},  // 25 + 50 × 1.5
      {2, 2, 137},  // 137.5
      {3, 3, 193},  // 193.75
      {0, 1, 100}, {-4, 1, 100},
  };
  Base& b = base(0);
  // One base runs through the whole table, so SetLevel must also bring it down again: from 3 to
  // the clamped 1, with the price going back from 193 to 100.
  for (const PriceCase& c : cases) {
    SCOPED_TRACE(c.storedLevel);
    b.SetLevel(c.storedLevel);
    EXPECT_EQ(b.Level(), c.level);
    EXPECT_EQ(b.CalculatePrice(), c.price);
  }
}

TEST_F(BaseTest, AFarLevelCostsTheMostAnIntHolds) {
  // 1.5^100 is about 4 × 10^17, which puts the price far above the 2,147,483,647 that fits.
  // Converting such a value straight to an int is undefined in C++, so the price has to be capped
  // before the conversion.
  base(0).SetLevel(100);
  EXPECT_EQ(base(0).CalculatePrice(), std::numeric_limits<std::int32_t>::max());
}

TEST_F(BaseTest, LevelThreeWithHalfAReductionHalvesTheReloadTime) {
  Base& b = base(0);
  EXPECT_FLOAT_EQ(b.GetReloadTime(2.0f), 2.0f);
  // Two levels above 1 add 2 × 0.5 to a speed of 1, and 2 s at double speed is 1 s. The base and
  // the catalog are both asked, so that their answers cannot drift apart.
  b.SetLevel(3);
  EXPECT_FLOAT_EQ(b.GetReloadTime(2.0f), 1.0f);
  EXPECT_FLOAT_EQ(catalog.baseStats.GetReloadTime(2.0f, 3), 1.0f);
}

TEST_F(BaseTest, ABaseLoadsOneShotPerReloadPeriodWhileAWaveIsPlayed) {
  Base& slow = base(0);
  Base& fast = base(1);
  slow.UnlockBase(true);
  fast.UnlockBase(true);
  fast.SetLevel(3);
  // Called for its effect as much as its answer: unlocking alone leaves currentSoldier null, and
  // the checks below need a soldier to pass shots to.
  ASSERT_TRUE(game::BaseManager::HasSoldierUnlocked());
  EXPECT_FLOAT_EQ(slow.reloadTime, 2.0f);
  EXPECT_FLOAT_EQ(fast.reloadTime, 1.0f);

  Play();
  game::WaveManager::OnWaveStart.Raise();
  EXPECT_EQ(slow.currentAmount, 1) << "unlocking loads the first shot";
  // After 1.2 s the fast base has finished one 1 s period and the slow one none; after 2.2 s in
  // all they have finished two and one. The odd 0.2 s keeps the checks clear of the moment a shot
  // lands.
  Seconds(1.2f);
  EXPECT_EQ(fast.currentAmount, 2);
  EXPECT_EQ(slow.currentAmount, 1);
  EXPECT_EQ(fast.currentSoldier->currentAmmoAmount, 2) << "each shot is passed on to the soldier";
  EXPECT_TRUE(fast.currentSoldier->canDrag);
  Seconds(1.0f);
  EXPECT_EQ(fast.currentAmount, 3);
  EXPECT_EQ(slow.currentAmount, 2);
}

TEST_F(BaseTest, TheBoosterShortensEveryPeriodToTwoThirds) {
  Base& b = base(0);
  b.UnlockBase(true);
  ASSERT_TRUE(game::BaseManager::HasSoldierUnlocked());
  game::BoosterManager::Instance->StartBooster();
  Play();
  game::WaveManager::OnWaveStart.Raise();
  // The first boosted period ends at 1.33 s and the second at 2.67 s, so 1.45 s sees exactly one
  // new shot. Damage per second follows the same shortened time: 12 / 1.33 = 9.
  Seconds(1.45f);
  EXPECT_EQ(b.currentAmount, 2) << "a 2 s reload takes 1.33 s";
  EXPECT_NEAR(b.GetDmgs(), 12.0f / (2.0f * 0.6666667f), 1e-4f);
}

TEST_F(BaseTest, TheBoosterMultiplierIsNeverZeroOrBelow) {
  game::BoosterManager& booster = *game::BoosterManager::Instance;
  EXPECT_FLOAT_EQ(booster.reloadBoosterMultiplier(), 1.0f);
  // The multiplier scales the reload time, so zero would make loading take no time and a negative
  // value would make the time negative. Both read back as the neutral 1.
  booster.SetReloadBoosterMultiplier(0.0f);
  EXPECT_FLOAT_EQ(booster.reloadBoosterMultiplier(), 1.0f);
  booster.SetReloadBoosterMultiplier(-2.0f);
  EXPECT_FLOAT_EQ(booster.reloadBoosterMultiplier(), 1.0f);
  booster.StartBooster();
  EXPECT_FLOAT_EQ(booster.reloadBoosterMultiplier(), 0.6666667f);
  booster.EndBooster();
  EXPECT_FLOAT_EQ(booster.reloadBoosterMultiplier(), 1.0f);
}

TEST_F(BaseTest, ASecondStartReloadDoesNothingButTheNextWaveAfterAWaveEndReloadsAgain) {
  Base& b = base(0);
  b.UnlockBase(true);
  ASSERT_TRUE(game::BaseManager::HasSoldierUnlocked());
  Play();
  game::WaveManager::OnWaveStart.Raise();
  // The handle identifies the running routine. If it is unchanged after StartReload, no second
  // routine has replaced it.
  const platform::RoutineHandle first = b.reloading;
  ASSERT_FALSE(first.IsNull());
  b.StartReload();
  EXPECT_EQ(b.reloading, first);

  // The base and its soldier keep separate shot counts, so the wave end has to empty both, along
  // with the ring. The null handle shows that no reload is left running.
  game::WaveLoop::OnWaveEnd.Raise();
  EXPECT_TRUE(b.reloading.IsNull());
  EXPECT_EQ(b.currentAmount, 0);
  EXPECT_EQ(b.currentSoldier->currentAmmoAmount, 0);
  EXPECT_FLOAT_EQ(b.reloadUI->reloadImage->fillAmount(), 0.0f);

  game::WaveManager::OnWaveStart.Raise();
  EXPECT_FALSE(b.reloading.IsNull());
  // The soldier comes back 0.75 s after the wave end and loading restarts then.
  Seconds(3.0f);
  // 0.75 s of waiting and 2 s of loading put the first shot at 2.75 s and the second at 4.75 s, so
  // there is just one at 3 s.
  EXPECT_EQ(b.currentAmount, 1);
}

TEST_F(BaseTest, DraggingTheSoldierOffStopsLoadingAndItsReturnRestartsIt) {
  Base& b = base(0);
  b.UnlockBase(true);
  ASSERT_TRUE(game::BaseManager::HasSoldierUnlocked());
  Play();
  game::WaveManager::OnWaveStart.Raise();
  // Halfway through the pistol's 2 s period; the drag throws this progress away and the ring goes
  // back to empty.
  Seconds(1.0f);
  game::Soldier* soldier = b.currentSoldier;
  const platform::RoutineHandle loading = b.reloading;

  b.StartDragSoldier(soldier);
  EXPECT_FALSE(b.occupied());
  EXPECT_FALSE(b.reloadUI->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(b.reloadUI->reloadImage->fillAmount(), 0.0f);

  // Forced below zero to show that the soldier's return clamps the count before loading restarts.
  b.currentAmount = -1;
  b.SoldierReachedBase(soldier, true);
  EXPECT_TRUE(b.occupied());
  EXPECT_EQ(b.currentAmount, 0) << "never below zero";
  EXPECT_NE(b.reloading, loading) << "a new reload routine";
  EXPECT_FALSE(b.reloading.IsNull());
}

// The name becomes the test's suffix, money is the wallet before the purchase, and bought tells
// whether the base must change hands.
struct PurchaseCase {
  const char* name;
  float money;
  bool bought;
};

class BaseBuyTest : public BaseFixture, public ::testing::WithParamInterface<PurchaseCase> {};

TEST_P(BaseBuyTest, BuyingALockedBaseNeedsMoneyOfAtLeastItsPrice) {
  const PurchaseCase& c = GetParam();
  Base& b = base(1);
  // The result is dropped on purpose; the next line pins the price around which the three wallets
  // are chosen.
  b.CanUpgrade();
  ASSERT_EQ(b.price, 150);
  player->money = c.money;
  int unlocks = 0;
  // OnUnlock is static and outlives the test, while the lambda holds a reference to a local
  // counter, so the token must be given back before the test returns.
  platform::EventToken token = Base::OnUnlock.Subscribe([&unlocks](Base*) { ++unlocks; });
  b.BuyBase();
  Base::OnUnlock.Unsubscribe(token);

  EXPECT_EQ(b.unlocked, c.bought);
  EXPECT_EQ(unlocks, c.bought ? 1 : 0);
  // A refused purchase must leave no trace: the wallet is whole and nothing has been written for
  // this base.
  if (!c.bought) {
    EXPECT_FLOAT_EQ(player->money, c.money);
    EXPECT_FALSE(platform::Settings::Store().HasKey("Base_1"));
    return;
  }
  EXPECT_FLOAT_EQ(player->money, c.money - 150.0f);
  EXPECT_EQ(b.currentAmount, 1);
  EXPECT_TRUE(b.occupied());
  EXPECT_EQ(b.price, 100) << "the level-1 upgrade price";
  EXPECT_TRUE(registry->GetBaseState(b.baseId).IsRobotUnlocked(RobotType::Pistol));
  EXPECT_TRUE(Sent("UnlockBase: 1:0"));
  EXPECT_TRUE(platform::Settings::Store().HasKey("Base_1")) << "every purchase saves the bases";
}

INSTANTIATE_TEST_SUITE_P(Money, BaseBuyTest,
                         ::testing::Values(PurchaseCase{"ExactlyThePrice", 150.0f, true},
                                           PurchaseCase{"MoreThanThePrice", 400.0f, true},
                                           PurchaseCase{"JustBelowThePrice", 149.99f, false}),
                         [](const ::testing::TestParamInfo<PurchaseCase>& info) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // suffixes, so the case names are single words without spaces.
                           return std::string(info.param.name);
                         });

TEST_F(BaseTest, UpgradingOnTheUpgradePageChargesTheLevelPriceAndAsksTheNextLevelsPriceNext) {
  Base& b = base(0);
  b.UnlockBase(true);
  // Exactly two upgrades' worth: 100 at level 1 and the truncated 137 at level 2. A price rounded
  // up to 138 would make the second purchase fail.
  player->money = 237.0f;
  int baseUpgrades = 0;
  int upgrades = 0;
  // One event belongs to this base and the other to all bases; each upgrade must raise both once.
  platform::EventToken own = b.OnBaseUpgrade.Subscribe([&baseUpgrades](Base*) { ++baseUpgrades; });
  platform::EventToken all = Base::OnUpgrade.Subscribe([&upgrades](Base*) { ++upgrades; });

  b.BuyBase();
  EXPECT_EQ(b.Level(), 2);
  EXPECT_FLOAT_EQ(player->money, 137.0f);
  EXPECT_EQ(b.price, 137);
  b.BuyBase();
  EXPECT_EQ(b.Level(), 3);
  EXPECT_FLOAT_EQ(player->money, 0.0f);
  EXPECT_EQ(baseUpgrades, 2);
  EXPECT_EQ(upgrades, 2);
  EXPECT_TRUE(Sent("UpgradeBase: 0:0"));
  b.OnBaseUpgrade.Unsubscribe(own);
  Base::OnUpgrade.Unsubscribe(all);
}

TEST_F(BaseTest, NothingIsBoughtOffTheUpgradePage) {
  Base& b = base(1);
  // Far more than the 150 needed, so the page is the only thing that can stop the purchase.
  player->money = 1000.0f;
  menu->currentPage = game::MainMenuManager::PageState::Battle;
  b.BuyBase();
  EXPECT_FALSE(b.unlocked);
  EXPECT_FLOAT_EQ(player->money, 1000.0f);
}

TEST_F(BaseTest, TheRobotMenusUpgradeChargesThePriceOfTheLevelItStartedFrom) {
  Base& b = base(0);
  b.UnlockBase(true);
  // Enough for level 1 only. If the level rose before the price was read, 137 would be asked for
  // instead of 100.
  player->money = 100.0f;
  b.ClickUpgradeButton();
  EXPECT_EQ(b.Level(), 2);
  EXPECT_FLOAT_EQ(player->money, 0.0f);
  b.ClickUpgradeButton();
  EXPECT_EQ(b.Level(), 2) << "137 is more than the wallet holds";
}

TEST_F(BaseTest, ResettingBaseZeroLeavesItBoughtAtLevelOneWithOnlyThePistol) {
  Base& b = base(0);
  b.UnlockBase(true);
  ASSERT_TRUE(game::BaseManager::HasSoldierUnlocked());
  // Kept before the reset, which clears currentSoldier; the soldier is switched off rather than
  // handed on.
  game::Soldier* soldier = b.currentSoldier;
  b.SetLevel(3);
  registry->UnlockRobotForBase(b.baseId, RobotType::Sniper);

  b.ResetBase();
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Disabled current soldier"));
  EXPECT_FALSE(soldier->gameObject().activeSelf());
  EXPECT_EQ(b.currentSoldier, nullptr);
  EXPECT_TRUE(b.unlocked);
  // Occupied does not imply a soldier: currentSoldier is null here, so code that needs one must
  // test the pointer.
  EXPECT_TRUE(b.occupied());
  EXPECT_EQ(b.Level(), 1);
  EXPECT_EQ(b.price, 100);
  EXPECT_EQ(b.currentAmount, 1);
  EXPECT_EQ(registry->GetBaseState(b.baseId).unlockedRobots, std::vector<RobotType>{RobotType::Pistol});
  EXPECT_EQ(platform::Settings::Store().GetString("UnlockedRobots_0", "unset"), "");
}

TEST_F(BaseTest, ResettingAnyOtherBaseLocksItAtTheUnlockPrice) {
  Base& b = base(1);
  b.UnlockBase(true);
  b.SetLevel(2);
  registry->UnlockRobotForBase(b.baseId, RobotType::Sniper);

  b.ResetBase();
  // HasSoldierUnlocked was not called here, so the reset meets a base without a soldier and must
  // cope with the null pointer.
  EXPECT_TRUE(log.Contains(LogLevel::Info, "currentSoldier is null"));
  EXPECT_FALSE(b.unlocked);
  EXPECT_FALSE(b.occupied());
  EXPECT_EQ(b.Level(), 1);
  EXPECT_EQ(b.price, 150);
  EXPECT_EQ(b.currentAmount, 1);
  EXPECT_TRUE(b.unlockIcon->activeSelf());
  EXPECT_FALSE(b.upgradeIcon->activeSelf());
  EXPECT_TRUE(registry->GetBaseState(b.baseId).unlockedRobots.empty());
  EXPECT_EQ(platform::Settings::Store().GetString("UnlockedRobots_1", "unset"), "");
}

TEST_F(BaseTest, UnlockingIsRefusedAwayFromTheMainMenu) {
  // Play is set before the unlock, the reverse of the loading tests, and the base stays locked.
  game->currentPageState = game::GameManager::PageState::Play;
  base(1).UnlockBase(true);
  EXPECT_FALSE(base(1).unlocked);
}

TEST_F(BaseTest, ThePriceLabelIsTintedWhileTheWalletCannotPay) {
  Base& b = base(1);
  b.CanUpgrade();
  player->money = 10.0f;
  // Writing the field notifies nobody, so the event is raised by hand to make the label compare
  // again. A wallet equal to the price counts as in reach.
  game::Player::OnPlayerMoneyChanged.Raise();
  EXPECT_EQ(b.priceText->color, Base::kPriceOutOfReach);
  player->money = 150.0f;
  game::Player::OnPlayerMoneyChanged.Raise();
  EXPECT_EQ(b.priceText->color, Base::kPriceInReach);
  EXPECT_EQ(b.priceText->text(), "150");
}

// Both purchase paths name the base by its id: base 2 reports "UpgradeBase: 2:0".
TEST_F(BaseTest, AnUpgradeReportsTheBaseIdOnEitherPurchasePath) {
  for (const bool fromUpgradeButton : {true, false}) {
    SCOPED_TRACE(fromUpgradeButton ? "upgrade button" : "upgrade page");
    // Without this, the event from the first pass would satisfy the check in the second. The base
    // carries over and is already at level 2 by then, so the wallet is refilled too.
    platform::AnalyticsService::ClearSent();
    Base& b = base(2);
    b.UnlockBase(true);
    player->money = 1000.0f;
    if (fromUpgradeButton) {
      b.ClickUpgradeButton();
    } else {
      b.BuyBase();
    }
    EXPECT_TRUE(Sent("UpgradeBase: 2:0"));
  }
}

}  // namespace
