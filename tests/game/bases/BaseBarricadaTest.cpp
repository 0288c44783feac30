// The barricade in the real game scene: its level sets the wall's full
// health, its menu buys the next level on the upgrade tab, and its record
// brings both back.
#include "game/bases/BaseBarricada.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "game/bases/BaseCatalog.h"
#include "game/combat/BaseWall.h"
#include "game/economy/CoinsCounter.h"
#include "game/economy/Player.h"
#include "game/economy/SaveKeys.h"
#include "game/economy/SaveManager.h"
#include "game/flow/MapManager.h"
#include "game/presentation/LoadingScreen.h"
#include "game/waves/WaveManager.h"
#include "platform/store/Json.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/GameSceneFixture.h"

namespace {

using game::BaseBarricada;
using game::BaseWall;
using Page = game::MainMenuManager::PageState;

class BaseBarricadaTest : public testing_support::GameSceneFixture {
 protected:
  // The accessors look the instance up at each call. SpawnLevel puts a new wall in place, so a
  // reference kept from before it would name the old one.
  BaseBarricada& barricade() { return *BaseBarricada::Instance; }
  BaseWall& wall() { return *BaseWall::Instance; }
  game::Player& player() { return *game::Player::Instance; }
  const game::BaseStats& tuning() { return data.bases().barricadeStats; }
  // Grows the tuned health by the factor once per level and does not round; at level 0 the power
  // is 1, leaving the tuned health itself. It ignores any health a loaded record carries.
  float HealthAt(int level) { return tuning().baseHealth * std::pow(tuning().increaseFactor, static_cast<float>(level)); }
  // A saved record is taken up during this wait, so a test that wants one must put it in the store
  // before calling this.
  void LetTheLoadPass() { Seconds(game::SaveManager::kLoadDelay + game::LoadingScreen::kFadeSeconds + 0.05f); }
  // ChangeMoney takes a difference, not a balance: going from 100 to 78 passes -22.
  void SetMoney(float money) { player().ChangeMoney(money - player().money); }
  // Parses the same broken text that the unreadable-record test stores, so the expected warning
  // carries the parser's own message instead of a copy of its wording. The two texts must stay
  // identical.
  static std::string ParseError() {
    std::string error;
    platform::ParseJson("{not json", &error);
    return error;
  }
  bool MenuShown() { return barricade().upgradeMenu->activeInHierarchy(); }
};

TEST_F(BaseBarricadaTest, AtLevelZeroTheWallHasTheTunedHealthAndTheFirstLevelCostsStartAndBasePrice) {
  LetTheLoadPass();
  EXPECT_EQ(barricade().currentLevel, 0);
  EXPECT_FLOAT_EQ(wall().maxHealth, tuning().baseHealth);
  EXPECT_FLOAT_EQ(wall().currentHealth, tuning().baseHealth);
  // At level 0 the growth factor has no effect yet, so the price is the plain sum, 20 + 30 = 50
  // with the tuning used here.
  EXPECT_FLOAT_EQ(barricade().Price(), tuning().startPrice + tuning().basePrice);
  EXPECT_EQ(barricade().levelText->text(), "Level 0");
}

TEST_F(BaseBarricadaTest, BuyingWithExactlyThePriceEmptiesTheWalletAndRaisesTheWallAndStoresTheLevel) {
  LetTheLoadPass();
  const float price = barricade().Price();
  // One coin short and then the exact price: together they pin the comparison as "at least the
  // price", which a round sum well above it would not show.
  SetMoney(price - 1.0f);
  barricade().Upgrade();
  EXPECT_EQ(barricade().currentLevel, 0) << "too little money buys nothing";

  SetMoney(price);
  barricade().Upgrade();
  EXPECT_FLOAT_EQ(player().money, 0.0f);
  EXPECT_EQ(barricade().currentLevel, 1);
  EXPECT_FLOAT_EQ(wall().maxHealth, HealthAt(1));
  EXPECT_FLOAT_EQ(wall().currentHealth, HealthAt(1));
  EXPECT_EQ(barricade().levelText->text(), "Level 1");
  // The record holds the level and the base values, not the raised health. Loading applies the
  // level's growth again, so a stored raised health would grow twice.
  EXPECT_EQ(store.GetString(game::SaveKeys::barricadeKey), R"({"currentLevel":1,"basePrice":30.0,"baseHealth":400.0})");
}

TEST_F(BaseBarricadaTest, ALoadedRecordSetsTheLevelAndThePriceFollowsItsSavedTuning) {
  // The price and health here differ from the tuning's 30 and 400, so the expectations fail if the
  // load keeps only the level.
  store.SetString(game::SaveKeys::barricadeKey, R"({"currentLevel":2,"basePrice":100,"baseHealth":500})");
  LetTheLoadPass();
  EXPECT_EQ(barricade().currentLevel, 2);
  // 20 + 100 × 1.4², which float arithmetic leaves a hair under 216.
  EXPECT_EQ(barricade().Price(), 216);
  // HealthAt cannot serve here because it starts from the tuned health; the record's 500 is the
  // start, while the growth factor still comes from the tuning.
  EXPECT_FLOAT_EQ(wall().maxHealth, 500.0f * std::pow(tuning().increaseFactor, 2.0f));
}

// The second level's formula gives 78.8 coins: the label, the charge and the
// stored wallet all agree on whole coins.
TEST_F(BaseBarricadaTest, AFractionalPriceIsShownChargedAndSavedAsTheSameWholeNumber) {
  store.SetString(game::SaveKeys::barricadeKey, R"({"currentLevel":2,"basePrice":30,"baseHealth":400})");
  LetTheLoadPass();
  ASSERT_FLOAT_EQ(tuning().GetPrice(2), 78.8f);
  EXPECT_EQ(barricade().Price(), 78);
  EXPECT_EQ(barricade().priceText->text(), "78");
  // 78 lies below the unrounded 78.8, so this passes only if the wallet is compared with the
  // whole-number price.
  SetMoney(78.0f);
  EXPECT_TRUE(barricade().CanUpgrade()) << "the shown price is enough";
  SetMoney(100.0f);
  barricade().Upgrade();
  // 100 - 78 = 22 exactly; charging the unrounded price would leave 21.2.
  EXPECT_EQ(player().money, 22.0f);
  ASSERT_NE(game::CoinsCounter::Instance, nullptr);
  game::CoinsCounter::Instance->SaveCoins();
  // The default of -1 tells a wallet that was never stored from one stored with some amount.
  EXPECT_EQ(store.GetInt(game::CoinsCounter::kCoinsKey, -1), 22);
}

TEST_F(BaseBarricadaTest, AnUnreadableRecordLoadsAsNoneWithAWarning) {
  store.SetString(game::SaveKeys::barricadeKey, "{not json");
  LetTheLoadPass();
  EXPECT_EQ(barricade().currentLevel, 0);
  EXPECT_FLOAT_EQ(wall().maxHealth, 400.0f);
  // Exactly one warning is expected, so a second read that reported the same record again would
  // fail here.
  EXPECT_EQ(log.Count(platform::LogLevel::Warning, "Unreadable save data for the barricade: " + ParseError()), 1);
}

TEST_F(BaseBarricadaTest, ANewFieldsWallAndAResetFollowTheLevel) {
  LetTheLoadPass();
  SetMoney(1000.0f);
  barricade().Upgrade();
  // Kept only to compare addresses; it must not be read through once SpawnLevel has replaced the
  // wall.
  const BaseWall* before = &wall();
  game::MapManager::Instance->SpawnLevel();
  Frames(1);
  ASSERT_NE(BaseWall::Instance, nullptr);
  EXPECT_NE(BaseWall::Instance, before) << "the field was built anew";
  EXPECT_FLOAT_EQ(wall().maxHealth, HealthAt(1));
  EXPECT_FLOAT_EQ(wall().currentHealth, HealthAt(1));

  barricade().ResetBase();
  EXPECT_EQ(barricade().currentLevel, 0);
  EXPECT_FLOAT_EQ(wall().maxHealth, HealthAt(0));
  // The reset is written to the store as well, otherwise the next load would bring the bought
  // level back.
  EXPECT_EQ(store.GetString(game::SaveKeys::barricadeKey), R"({"currentLevel":0,"basePrice":30.0,"baseHealth":400.0})");
}

TEST_F(BaseBarricadaTest, TheMenuOpensOnTheUpgradeTabOnlyAndItsButtonFollowsTheWallet) {
  LetTheLoadPass();
  EXPECT_FALSE(MenuShown());
  SetMoney(0.0f);
  menu().SetPageState(Page::UpgradeMenu);
  EXPECT_TRUE(MenuShown());
  EXPECT_FALSE(barricade().upgradeButton->interactable());
  // Inside the wallet's event window, so only the menu's own check sees it.
  SetMoney(barricade().Price());
  // The button is refreshed by a frame passing, not by the change of money itself, so the check
  // has to wait for one.
  Frames(1);
  EXPECT_TRUE(barricade().upgradeButton->interactable());

  menu().SetPageState(Page::Battle);
  EXPECT_FALSE(MenuShown());
  game::WaveManager::Instance->StartWave();
  // Called directly, because the battle page's button is hidden during a wave and could not be
  // pressed; the refusal has to come from OpenMenu itself.
  barricade().OpenMenu();
  EXPECT_FALSE(MenuShown()) << "refused during a wave";
}

}  // namespace

namespace {

TEST_F(BaseBarricadaTest, TheBattlePagesBarricadeButtonOpensItsMenuAndHidesDuringAWave) {
  LetTheLoadPass();
  platform::GameObject& button = *barricade().openMenuButton;
  // Ties the component's field to the object of that name in the interface, so the checks below
  // concern the button the player sees.
  ASSERT_EQ(&button, &InterfaceObject("Barricade Button"));
  EXPECT_TRUE(button.activeInHierarchy());
  ASSERT_TRUE(button.GetComponent<platform::Button>()->Click());
  EXPECT_EQ(menu().currentPage, Page::UpgradeMenu);
  EXPECT_TRUE(MenuShown());

  menu().SetPageState(Page::Battle);
  game::WaveManager::Instance->StartWave();
  // activeSelf reads the button's own switch, so a hidden parent page cannot make this pass by
  // accident.
  EXPECT_FALSE(button.activeSelf());
  gm().PlayAgain();
  // Leaves time for the return from the wave; the button is not expected back at once after
  // PlayAgain.
  Seconds(1.0f);
  EXPECT_TRUE(button.activeSelf()) << "back once the wave is over";
}

}  // namespace
