/*
 * Exercises the robot menu in the full game scene, from opening it on a base to buying kinds,
 * upgrading the base and reading the stats panel. Opening the menu stores the base in
 * Base::currentSelectedBase, and the cards, panel and upgrade control then work on that base. The
 * wallet drives which buttons are enabled, through money events that are throttled, so tests that
 * change it twice wait out Player::kMoneyEventInterval in between. The row tests open the menu
 * first and then put a made-up kind into the panel.
 */
#include <stdexcept>
#include <string>

#include "game/bases/Base.h"
#include "game/bases/BaseManager.h"
#include "game/bases/BaseState.h"
#include "game/bases/ButtonInteractableHandler.h"
#include "game/bases/PreviewCamera.h"
#include "game/bases/RobotCardMenu.h"
#include "game/bases/RobotMenuManager.h"
#include "game/bases/RobotStatsCard.h"
#include "game/bases/RobotStatsMenu.h"
#include "game/bases/UpgradeBaseButton.h"
#include "game/combat/Robot.h"
#include "game/combat/RobotStats.h"
#include "game/economy/Player.h"
#include "platform/ui/Image.h"
#include "game/combat/Soldier.h"
#include "game/flow/MainMenuButton.h"
#include "game/presentation/SoundManager.h"
#include "game/waves/WaveManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/AudioRecord.h"
#include "support/GameSceneFixture.h"

namespace {

using game::RobotCardMenu;
using game::RobotMenuManager;
using RobotType = game::RobotKinds::RobotType;
using Page = game::MainMenuManager::PageState;

// On the upgrade page with a pistol soldier on the first base, as after a
// first wave that was left at once.
class RobotMenuManagerTest : public testing_support::GameSceneFixture {
 protected:
  RobotMenuManagerTest() {
    Seconds(1.0f);
    game::WaveManager::Instance->StartWave();
    gm().PlayAgain();
    Frames(1);
    menu().SetPageState(Page::UpgradeMenu);
  }
  // The index counts from zero while the titles count from one, so Base(0) is shown as "Base 1".
  game::Base& Base(int index) { return *game::BaseManager::Instance->bases[static_cast<std::size_t>(index)]; }
  RobotMenuManager& robotMenu() { return *RobotMenuManager::Instance; }
  // Cards may lack stats, so the pointer is tested before the type. A missing kind throws, which
  // fails the test at once instead of giving back an invalid reference.
  RobotCardMenu& Card(RobotType type) {
    for (RobotCardMenu* card : robotMenu().robotCardMenu) {
      if (card->robotStats && card->robotStats->type == type) return *card;
    }
    throw std::logic_error("no card");
  }
  // An empty base reads as None, so callers can compare kinds without testing for a soldier.
  RobotType Standing(int base) {
    const game::Soldier* soldier = Base(base).currentSoldier;
    return soldier ? soldier->robot->robotStats->type : RobotType::None;
  }
  // A reference to the live wallet. Use it for reading; writing through it would skip the money
  // events.
  float& money() { return game::Player::Instance->money; }
  // Applies the difference through ChangeMoney so that the money events can follow: from 30,
  // SetMoney(100) adds 70. A change too soon after the last raised event is held back by the
  // throttle.
  void SetMoney(float value) { game::Player::Instance->ChangeMoney(value - money()); }
  // Opened from the first base, with the cards' checks run.
  void OpenFirstBase() {
    robotMenu().OpenMenu(&Base(0));
    Frames(2);
  }
  platform::Button& Tab(Page page) {
    for (game::MainMenuButton* tab : menu().menuButtons) {
      if (tab->state == page) return *tab->button;
    }
    throw std::logic_error("no tab");
  }
};

TEST_F(RobotMenuManagerTest, TappingTheSoldierOpensItsBasesMenuWhichItsCloseControlShuts) {
  ASSERT_NE(Base(0).currentSoldier, nullptr);
  Base(0).currentSoldier->OnTap();
  ASSERT_TRUE(robotMenu().IsMenuOpen());
  EXPECT_EQ(game::Base::currentSelectedBase, &Base(0));
  EXPECT_EQ(robotMenu().baseTitle->text(), "Base 1");
  // The click reaches the tab but must not change the page; the same click works at the end, once
  // the menu is closed.
  Tab(Page::Battle).Click();
  EXPECT_EQ(menu().currentPage, Page::UpgradeMenu) << "the tabs wait while the menu is open";

  platform::NullAudioDevice& audio = testing_support::NullAudioOf(world);
  // Clears earlier sounds, so the comparison below proves that closing plays exactly one clip.
  audio.ClearRecord();
  platform::GameObject* close = scene().Find("Robot Menu Close");
  ASSERT_NE(close, nullptr);
  ASSERT_TRUE(close->activeInHierarchy());
  ASSERT_TRUE(close->GetComponent<platform::Button>()->Click());
  EXPECT_FALSE(robotMenu().IsMenuOpen());
  EXPECT_EQ(testing_support::PlayedClips(audio),
            std::vector<std::string>{game::SoundManager::Instance->selectSounds.front()->clip});
  EXPECT_EQ(game::Base::currentSelectedBase, &Base(0)) << "the selection outlives the menu";

  Tab(Page::Battle).Click();
  EXPECT_EQ(menu().currentPage, Page::Battle);
}

TEST_F(RobotMenuManagerTest, AnOpenMenuStaysOnItsBase) {
  robotMenu().OpenMenu(&Base(0));
  // A second open is ignored rather than switching bases; only after CloseMenu can the menu move
  // to another one.
  robotMenu().OpenMenu(&Base(1));
  EXPECT_EQ(game::Base::currentSelectedBase, &Base(0));
  EXPECT_EQ(robotMenu().baseTitle->text(), "Base 1");
  robotMenu().CloseMenu();
  robotMenu().OpenMenu(&Base(1));
  EXPECT_EQ(game::Base::currentSelectedBase, &Base(1));
  EXPECT_EQ(robotMenu().baseTitle->text(), "Base 2");
}

TEST_F(RobotMenuManagerTest, OpeningTheMenuSelectsTheStandingKindsCardWithoutMakingAnotherRobot) {
  // Selecting the card of the kind that already stands there must not replace the soldier, so the
  // pointer itself is compared, not just the kind.
  const game::Soldier* before = Base(0).currentSoldier;
  OpenFirstBase();
  RobotCardMenu& pistol = Card(RobotType::Pistol);
  EXPECT_EQ(Base(0).currentSoldier, before);
  // Two separate marks: one for the kind standing on the base, one for the card whose details are
  // shown. They fall on the same card when the menu opens.
  EXPECT_TRUE(pistol.assignedHighlight->activeSelf());
  EXPECT_TRUE(pistol.selectHighlight->activeSelf());
  EXPECT_FALSE(Card(RobotType::Sniper).selectHighlight->activeSelf()) << "one card is highlighted";
  EXPECT_EQ(pistol.selectButtonText->text(), "Assigned");
  EXPECT_FALSE(pistol.selectButton->interactable());
  EXPECT_EQ(robotMenu().robotStatsMenu->nameText->text(), "Pistol");
  ASSERT_NE(game::PreviewCamera::Instance, nullptr);
  EXPECT_EQ(game::PreviewCamera::Instance->currentSpawned, RobotType::Pistol);
}

TEST_F(RobotMenuManagerTest, BuyingAKindChargesItsPriceOnceAndPutsItOnTheBase) {
  RobotCardMenu& sniper = Card(RobotType::Sniper);
  const float price = static_cast<float>(sniper.robotStats->GetPrice());
  // Set before opening, so that the cards' first checks already see a wallet that can pay. The
  // extra 50 is what must be left after a single charge.
  SetMoney(price + 50.0f);
  OpenFirstBase();
  ASSERT_TRUE(sniper.buyButton->interactable());
  ASSERT_TRUE(sniper.buyButton->Click());
  Frames(2);
  EXPECT_FLOAT_EQ(money(), 50.0f);
  EXPECT_EQ(Standing(0), RobotType::Sniper);
  // Held by reference because the assigned kind is read again at the end, after the switch back to
  // the pistol.
  const game::BaseState& state = game::BaseManager::Instance->GetBaseState(Base(0).baseId);
  EXPECT_TRUE(state.IsRobotUnlocked(RobotType::Sniper));
  EXPECT_TRUE(state.IsRobotAssigned(RobotType::Sniper));
  EXPECT_EQ(sniper.selectButtonText->text(), "Assigned");
  EXPECT_FALSE(sniper.selectButton->interactable());
  EXPECT_FALSE(Card(RobotType::Pistol).assignedHighlight->activeSelf());

  // A buy button still showing from before charges nothing the second time.
  SetMoney(price);
  // Calls the card directly, past the button. The wallet again holds the full price, so only the
  // base's ownership of the kind can prevent a second charge.
  sniper.BuyRobot();
  EXPECT_FLOAT_EQ(money(), price);
  EXPECT_EQ(Standing(0), RobotType::Sniper);

  // Going back to a kind the base owns is free.
  ASSERT_TRUE(Card(RobotType::Pistol).selectButton->Click());
  EXPECT_FLOAT_EQ(money(), price);
  EXPECT_EQ(Standing(0), RobotType::Pistol);
  EXPECT_TRUE(state.IsRobotAssigned(RobotType::Pistol));
}

TEST_F(RobotMenuManagerTest, OneCoinShortOfAKindLeavesItsBuyButtonOffAndItsPictureGrey) {
  RobotCardMenu& sniper = Card(RobotType::Sniper);
  SetMoney(static_cast<float>(sniper.robotStats->GetPrice()) - 1.0f);
  OpenFirstBase();
  EXPECT_FALSE(sniper.buyButton->interactable());
  EXPECT_EQ(sniper.robotImage->targetImage->sprite, sniper.robotStats->disabledRobotSprite);
  // The disabled button is not the only guard: a direct call without enough money must also leave
  // the pistol in place.
  sniper.BuyRobot();
  EXPECT_EQ(Standing(0), RobotType::Pistol);

  // Lets the throttle run out. Otherwise the event of the next change could be held back and the
  // cards would keep showing the old state.
  Seconds(game::Player::kMoneyEventInterval);
  SetMoney(static_cast<float>(sniper.robotStats->GetPrice()));
  EXPECT_TRUE(sniper.buyButton->interactable()) << "the cards follow the wallet";
  EXPECT_EQ(sniper.robotImage->targetImage->sprite, sniper.robotStats->robotSprite);
}

TEST_F(RobotMenuManagerTest, TheBaseUpgradeControlFollowsTheWalletAndUpgradesTheSelectedBase) {
  const std::int32_t price = Base(0).CalculatePrice();
  // One coin short first, then the exact price, to find the point where the control switches on.
  SetMoney(static_cast<float>(price) - 1.0f);
  OpenFirstBase();
  game::UpgradeBaseButton& control = *robotMenu().upgradeBaseButton;
  EXPECT_EQ(control.priceText->text(), std::to_string(price));
  EXPECT_EQ(control.levelText->text(), "Level 1");
  EXPECT_FALSE(control.upgradeButton->interactable());
  Seconds(game::Player::kMoneyEventInterval);
  SetMoney(static_cast<float>(price));
  // The wallet holds exactly the level-1 price, so the click empties it, and the labels must move
  // on to level 2 and its higher price.
  ASSERT_TRUE(control.upgradeButton->Click());
  EXPECT_EQ(Base(0).Level(), 2);
  EXPECT_FLOAT_EQ(money(), 0.0f);
  EXPECT_EQ(control.levelText->text(), "Level 2");
  EXPECT_EQ(control.priceText->text(), std::to_string(Base(0).CalculatePrice()));
}

TEST_F(RobotMenuManagerTest, ClosingTheMenuBringsTheBarricadeMenuBack) {
  platform::GameObject& barricadeMenu = Object("Barricade Menu");
  Frames(1);
  ASSERT_TRUE(barricadeMenu.activeSelf());
  OpenFirstBase();
  // Hidden by hand, so the last check can pass only if closing the menu switches it on again.
  barricadeMenu.SetActive(false);
  robotMenu().CloseMenu();
  Frames(1);
  EXPECT_TRUE(barricadeMenu.activeSelf());
}

// The panel's rows for a made-up kind of `type`: 10 damage a bullet, a shot
// every 0.5 s, loaded in 1 s before upgrades.
class RobotStatsRowsTest : public RobotMenuManagerTest {
 protected:
  using StatsType = game::RobotStatsCard::StatsType;
  game::RobotStatsMenu& panel() { return *robotMenu().robotStatsMenu; }
  // Call this after the menu has been opened, since opening fills the panel with the standing
  // kind. The kind is a member, so it stays alive when the panel is refreshed after this returns.
  void Show(RobotType type, float attackSpeed = 0.5f) {
    kind.robotName = "Test Gun";
    kind.type = type;
    kind.attackSpeed = attackSpeed;
    kind.reloadSpeed = 1.0f;
    kind.levelStats.assign(1, {});
    kind.levelStats[0].damage = 10;
    kind.levelStats[0].maxHealth = 100.0f;
    kind.levelStats[0].movingSpeed = 2.0f;
    kind.levelStats[0].attackRange = 4.0f;
    panel().SetMenuInfo(kind, 1, false);
  }
  const game::RobotStatsCard& Row(StatsType type) {
    for (const game::RobotStatsCard* card : panel().robotStatsCards) {
      if (card->statsType == type) return *card;
    }
    throw std::logic_error("no row");
  }
  std::string Value(StatsType type) { return Row(type).currentAmountText->text(); }
  // Empty while the row shows no gain.
  std::string Gain(StatsType type) {
    // The text object may be switched off while still holding words, so its active state decides,
    // not its content.
    const platform::Text& gain = *Row(type).upgradeAmountText;
    return gain.gameObject().activeSelf() ? gain.text() : "";
  }
  game::RobotStats kind;
};

TEST_F(RobotStatsRowsTest, DamageCountsEveryBulletOfAShotForEachKind) {
  OpenFirstBase();
  // A shot's damage is 10 times its bullets, and damage per second divides that by the 0.5 s
  // between shots. The burst rifle and the pumpgun fire three bullets, giving 30 and 30 / 0.5 =
  // 60; the others fire one, giving 10 and 20.
  const struct {
    RobotType type;
    const char* shot;
    const char* perSecond;
  } kinds[] = {{RobotType::Pistol, "10", "20"},        {RobotType::BurstRifle, "30", "60"},
               {RobotType::Pumpgun, "30", "60"},       {RobotType::SubMachineGun, "10", "20"},
               {RobotType::Sniper, "10", "20"},        {RobotType::MachineGun, "10", "20"}};
  for (const auto& k : kinds) {
    SCOPED_TRACE(static_cast<int>(k.type));
    Show(k.type);
    EXPECT_EQ(Value(StatsType::Damage), k.shot);
    EXPECT_EQ(Value(StatsType::DamagePerSecond), k.perSecond);
    EXPECT_EQ(Value(StatsType::AttackSpeed), "0.5s");
    EXPECT_EQ(Value(StatsType::Health), "100");
  }
}

// Each row in its unit; only the reload, which the base upgrade below the
// panel shortens, shows a gain.
TEST_F(RobotStatsRowsTest, EachRowHasItsUnitAndOnlyTheReloadShowsWhatTheUpgradeBuys) {
  OpenFirstBase();
  // An attack speed of zero would divide by zero in the damage-per-second row, which must show 0
  // instead. The reload gain is the step to level 2: 1 s / 1.25 = 0.80 s, so 0.20 s less.
  Show(RobotType::Pumpgun, 0.0f);
  const struct {
    StatsType type;
    const char* value;
    const char* gain;
  } rows[] = {{StatsType::Damage, "30", ""},        {StatsType::DamagePerSecond, "0", ""},
              {StatsType::Health, "100", ""},       {StatsType::AttackSpeed, "0.0s", ""},
              {StatsType::MovementSpeed, "Normal", ""}, {StatsType::Range, "Long distance", ""},
              {StatsType::ReloadSpeed, "1.00s", "-0.20s"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.type));
    EXPECT_EQ(Value(row.type), row.value);
    EXPECT_EQ(Gain(row.type), row.gain);
  }
}

TEST_F(RobotStatsRowsTest, UpgradingTheBaseRefreshesTheReloadRow) {
  SetMoney(10000.0f);
  OpenFirstBase();
  Show(RobotType::Pistol);
  // The upgrade must redraw the panel for the kind put there by Show. Level 2 gives 1 / 1.25 =
  // 0.80 s and level 3 would give 1 / 1.5 = 0.67 s, hence a gain of 0.13 s.
  ASSERT_TRUE(robotMenu().upgradeBaseButton->upgradeButton->Click());
  EXPECT_EQ(Value(StatsType::ReloadSpeed), "0.80s");
  EXPECT_EQ(Gain(StatsType::ReloadSpeed), "-0.13s");
}

TEST(RobotStatsWords, EachBandStartsAtItsBound) {
  using game::RobotStatsMenu;
  // A value equal to a bound belongs to the higher band: 1.99 is still Slow but 2.0 is Normal.
  // Movement and range have different bounds, so one number can be Normal in one and Middle in the
  // other, as 3.0 is.
  const struct {
    float value;
    const char* movement;
    const char* range;
  } cases[] = {{1.99f, "Slow", "Short"},  {2.0f, "Normal", "Short"},       {3.0f, "Normal", "Middle"},
               {4.0f, "Fast", "Long distance"}, {6.0f, "Very Fast", "Long distance"}};
  for (const auto& c : cases) {
    EXPECT_EQ(RobotStatsMenu::MovementSpeedText(c.value), c.movement) << c.value;
    EXPECT_EQ(RobotStatsMenu::RangeText(c.value), c.range) << c.value;
  }
}

}  // namespace
