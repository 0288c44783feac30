/*
 * Exercises the robot menu in the full game scene: opening it on a base, buying and selecting
 * kinds on its cards, upgrading the base and reading the stats panel. The constructor leaves base
 * 0 with a pistol on the upgrade page, and the tests then fill the wallet, open the menu and click
 * its controls. Opening the menu sets Base::currentSelectedBase, the base that purchases and
 * upgrades then apply to. Cards and controls catch up over frames or when the wallet changes,
 * which is why the tests let time pass between steps.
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
    // Starting the wave is what unlocks base 0 and gives it its pistol, so it has to come before
    // PlayAgain leaves the wave and the upgrade page is chosen.
    game::WaveManager::Instance->StartWave();
    gm().PlayAgain();
    Frames(1);
    menu().SetPageState(Page::UpgradeMenu);
  }
  game::Base& Base(int index) { return *game::BaseManager::Instance->bases[static_cast<std::size_t>(index)]; }
  RobotMenuManager& robotMenu() { return *RobotMenuManager::Instance; }
  // Cards without stats are passed over. A missing kind throws, since a reference cannot be null,
  // and the test fails there instead of crashing later.
  RobotCardMenu& Card(RobotType type) {
    for (RobotCardMenu* card : robotMenu().robotCardMenu) {
      if (card->robotStats && card->robotStats->type == type) return *card;
    }
    throw std::logic_error("no card");
  }
  // An empty base reads as None, so tests can compare kinds without checking for a soldier first.
  RobotType Standing(int base) {
    const game::Soldier* soldier = Base(base).currentSoldier;
    return soldier ? soldier->robot->robotStats->type : RobotType::None;
  }
  float& money() { return game::Player::Instance->money; }
  // Passes the difference to ChangeMoney instead of assigning the field, so that the cards and
  // controls which follow the wallet hear of it. From 30 to 100 it adds 70.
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
  // The tap goes to the soldier, not to the menu; the menu has to find the base through the
  // soldier that stands on it.
  Base(0).currentSoldier->OnTap();
  ASSERT_TRUE(robotMenu().IsMenuOpen());
  EXPECT_EQ(game::Base::currentSelectedBase, &Base(0));
  EXPECT_EQ(robotMenu().baseTitle->text(), "Base0");
  Tab(Page::Battle).Click();
  EXPECT_EQ(menu().currentPage, Page::UpgradeMenu) << "the tabs wait while the menu is open";

  platform::NullAudioDevice& audio = testing_support::NullAudioOf(world);
  // Forgets the sounds made so far. The comparison below is with a list of one clip, so closing
  // must play that sound and nothing else.
  audio.ClearRecord();
  platform::GameObject* close = scene().Find("Robot Menu Close");
  ASSERT_NE(close, nullptr);
  ASSERT_TRUE(close->activeInHierarchy());
  ASSERT_TRUE(close->GetComponent<platform::Button>()->Click());
  EXPECT_FALSE(robotMenu().IsMenuOpen());
  EXPECT_EQ(testing_support::PlayedClips(audio),
            std::vector<std::string>{game::SoundManager::Instance->selectSounds.front()->clip});
  EXPECT_EQ(game::Base::currentSelectedBase, &Base(0)) << "the selection outlives the menu";

  // The same click that was ignored above now changes the page, which shows that the open menu was
  // what held it back.
  Tab(Page::Battle).Click();
  EXPECT_EQ(menu().currentPage, Page::Battle);
}

TEST_F(RobotMenuManagerTest, AnOpenMenuStaysOnItsBase) {
  robotMenu().OpenMenu(&Base(0));
  // Ignored as a whole: neither the selection nor the title moves to base 1 until the menu has
  // been closed.
  robotMenu().OpenMenu(&Base(1));
  EXPECT_EQ(game::Base::currentSelectedBase, &Base(0));
  EXPECT_EQ(robotMenu().baseTitle->text(), "Base0");
  robotMenu().CloseMenu();
  robotMenu().OpenMenu(&Base(1));
  EXPECT_EQ(game::Base::currentSelectedBase, &Base(1));
  EXPECT_EQ(robotMenu().baseTitle->text(), "Base1");
}

TEST_F(RobotMenuManagerTest, OpeningTheMenuSelectsTheStandingKindsCardWithoutMakingAnotherRobot) {
  // Opening the menu selects a card, and selecting a card can put a new soldier on the base. The
  // same pointer afterwards shows that this did not happen for the kind already standing there.
  const game::Soldier* before = Base(0).currentSoldier;
  OpenFirstBase();
  RobotCardMenu& pistol = Card(RobotType::Pistol);
  EXPECT_EQ(Base(0).currentSoldier, before);
  EXPECT_TRUE(pistol.assignedHighlight->activeSelf());
  EXPECT_TRUE(pistol.selectHighlight->activeSelf());
  EXPECT_FALSE(Card(RobotType::Sniper).selectHighlight->activeSelf()) << "one card is highlighted";
  EXPECT_EQ(pistol.selectButtonText->text(), "Assigned");
  // The kind is already on the base, so there is nothing left to select.
  EXPECT_FALSE(pistol.selectButton->interactable());
  EXPECT_EQ(robotMenu().robotStatsMenu->nameText->text(), "Pistol");
  ASSERT_NE(game::PreviewCamera::Instance, nullptr);
  EXPECT_EQ(game::PreviewCamera::Instance->currentSpawned, RobotType::Pistol);
}

TEST_F(RobotMenuManagerTest, BuyingAKindChargesItsPriceOnceAndPutsItOnTheBase) {
  RobotCardMenu& sniper = Card(RobotType::Sniper);
  const float price = static_cast<float>(sniper.robotStats->GetPrice());
  // The extra 50 is what must be left after the purchase; a second charge or a wrong price would
  // show in it.
  SetMoney(price + 50.0f);
  OpenFirstBase();
  ASSERT_TRUE(sniper.buyButton->interactable());
  ASSERT_TRUE(sniper.buyButton->Click());
  // Gives the cards time to take up the new assignment before their text and highlights are read.
  Frames(2);
  EXPECT_FLOAT_EQ(money(), 50.0f);
  EXPECT_EQ(Standing(0), RobotType::Sniper);
  // Refers to the registry's own state, so the last check of this test sees the change back to
  // Pistol without asking again.
  const game::BaseState& state = game::BaseManager::Instance->GetBaseState(Base(0).baseId);
  EXPECT_TRUE(state.IsRobotUnlocked(RobotType::Sniper));
  EXPECT_TRUE(state.IsRobotAssigned(RobotType::Sniper));
  EXPECT_EQ(sniper.selectButtonText->text(), "Assigned");
  EXPECT_FALSE(sniper.selectButton->interactable());
  EXPECT_FALSE(Card(RobotType::Pistol).assignedHighlight->activeSelf());

  // A buy button still showing from before charges nothing the second time.
  SetMoney(price);
  // Calls the method directly and so gets past the button. The wallet holds the full price again,
  // so the refusal comes from the kind being owned and not from a lack of money.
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
  // One below the price, the nearest whole amount that must still be refused.
  SetMoney(static_cast<float>(sniper.robotStats->GetPrice()) - 1.0f);
  OpenFirstBase();
  EXPECT_FALSE(sniper.buyButton->interactable());
  EXPECT_EQ(sniper.robotImage->targetImage->sprite, sniper.robotStats->disabledRobotSprite);
  // The disabled button is not the only guard: the method itself must refuse when the money is
  // short.
  sniper.BuyRobot();
  EXPECT_EQ(Standing(0), RobotType::Pistol);

  // Lets the interval between money events pass after the first SetMoney, so that the next change
  // is announced to the cards.
  Seconds(game::Player::kMoneyEventInterval);
  SetMoney(static_cast<float>(sniper.robotStats->GetPrice()));
  EXPECT_TRUE(sniper.buyButton->interactable()) << "the cards follow the wallet";
  EXPECT_EQ(sniper.robotImage->targetImage->sprite, sniper.robotStats->robotSprite);
}

TEST_F(RobotMenuManagerTest, TheBaseUpgradeControlFollowsTheWalletAndUpgradesTheSelectedBase) {
  // Read while the base is at level 1. After the upgrade CalculatePrice returns the price of the
  // next level, so the amount to pay has to be kept here.
  const std::int32_t price = Base(0).CalculatePrice();
  SetMoney(static_cast<float>(price) - 1.0f);
  OpenFirstBase();
  game::UpgradeBaseButton& control = *robotMenu().upgradeBaseButton;
  EXPECT_EQ(control.priceText->text(), std::to_string(price));
  EXPECT_EQ(control.levelText->text(), "Level 1");
  EXPECT_FALSE(control.upgradeButton->interactable());
  Seconds(game::Player::kMoneyEventInterval);
  // Exactly the price is enough, and the purchase leaves the wallet at 0.
  SetMoney(static_cast<float>(price));
  ASSERT_TRUE(control.upgradeButton->Click());
  EXPECT_EQ(Base(0).Level(), 2);
  EXPECT_FLOAT_EQ(money(), 0.0f);
  EXPECT_EQ(control.levelText->text(), "Level 2");
  // Calculated anew at level 2, so the control must have refreshed its label as well as the level.
  EXPECT_EQ(control.priceText->text(), std::to_string(Base(0).CalculatePrice()));
}

TEST_F(RobotMenuManagerTest, ClosingTheMenuBringsTheBarricadeMenuBack) {
  platform::GameObject& barricadeMenu = Object("Barricade Menu");
  Frames(1);
  ASSERT_TRUE(barricadeMenu.activeSelf());
  OpenFirstBase();
  // Switched off by hand, so that its return can be put down to the menu closing.
  barricadeMenu.SetActive(false);
  robotMenu().CloseMenu();
  Frames(1);
  EXPECT_TRUE(barricadeMenu.activeSelf());
}

// One row per stat, for a kind made up to reach the edges of each wording.
TEST_F(RobotMenuManagerTest, TheStatsPanelShowsEachStatInItsOwnWay) {
  OpenFirstBase();
  game::RobotStats kind;
  kind.robotName = "Test Gun";
  kind.type = RobotType::Pumpgun;
  // An attack speed of 0 is the edge for damage per second, which must come out as 0.0 and not as
  // the result of a division by zero.
  kind.attackSpeed = 0.0f;
  kind.reloadSpeed = 1.0f;
  // Adds the level before its fields are written; indexing an empty vector is undefined.
  kind.levelStats.push_back({});
  // A damage of 10 is expected as 30 for this Pumpgun kind. The gains are a tenth of the value
  // shown: 3 for 30 and 10 for a health of 100.
  kind.levelStats[0].damage = 10;
  kind.levelStats[0].maxHealth = 100.0f;
  kind.levelStats[0].movingSpeed = 2.0f;
  kind.levelStats[0].attackRange = 4.0f;
  game::RobotStatsMenu& panel = *robotMenu().robotStatsMenu;
  panel.SetMenuInfo(kind, 1, false);

  using StatsType = game::RobotStatsCard::StatsType;
  const struct {
    StatsType type;
    std::string current;
    std::string gain;  // empty: the row shows a word and no gain
  } rows[] = {{StatsType::Damage, "30", "+3"},       {StatsType::DamagePerSecond, "0.0s", "+0.0s"},
              {StatsType::Health, "100", "+10"},     {StatsType::AttackSpeed, "0.0s", "+0.0s"},
              {StatsType::MovementSpeed, "Normal", ""}, {StatsType::Range, "Long distance", ""},
              {StatsType::ReloadSpeed, "1.0s", ""}};
  for (const auto& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.type));
    const game::RobotStatsCard* card = nullptr;
    for (const game::RobotStatsCard* candidate : panel.robotStatsCards) {
      if (candidate->statsType == row.type) card = candidate;
    }
    // Stops the test if no card carries this stat, since the lines below would follow a null
    // pointer.
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->currentAmountText->text(), row.current);
    // A row without a gain hides the whole gain label, so its text is not checked then.
    EXPECT_EQ(card->upgradeAmountText->gameObject().activeSelf(), !row.gain.empty());
    if (!row.gain.empty()) {
      EXPECT_EQ(card->upgradeAmountText->text(), row.gain);
    }
  }
}

// Each bound belongs to the band above it: 1.99 is Slow and 2.0 already Normal. The two scales
// break at different values, so 3.0 is still Normal for movement but already Middle for range, and
// 6.0 changes the movement word alone.
TEST(RobotStatsWords, EachBandStartsAtItsBound) {
  using game::RobotStatsMenu;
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
