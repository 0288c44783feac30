// The markers that tell the player money can be spent, in the real scene:
// the dot on the upgrade tab, each base's own marker and the buy hint
// beside a locked base.
#include "game/bases/UpgradeIndicator.h"

#include <gtest/gtest.h>

#include "game/bases/Base.h"
#include "game/bases/BaseBarricada.h"
#include "game/bases/BaseCatalog.h"
#include "game/bases/BaseManager.h"
#include "game/bases/DisableOnMoney.h"
#include "game/economy/Player.h"
#include "game/economy/SaveManager.h"
#include "game/presentation/LoadingScreen.h"
#include "support/GameSceneFixture.h"

namespace {

using game::Base;
using Page = game::MainMenuManager::PageState;

class UpgradeIndicatorTest : public testing_support::GameSceneFixture {
 protected:
  void LetTheLoadPass() { Seconds(game::SaveManager::kLoadDelay + game::LoadingScreen::kFadeSeconds + 0.05f); }
  // Past the wallet's event window, so the change is reported.
  void SetMoney(float money) {
    Seconds(game::Player::kMoneyEventInterval + 0.05f);
    game::Player::Instance->ChangeMoney(money - game::Player::Instance->money);
  }
  Base& base(int id) { return *game::BaseManager::Instance->bases[static_cast<std::size_t>(id)]; }
  bool Marked(int id) { return base(id).upgradeAvailable->activeSelf(); }
  bool Hinted(int id) { return base(id).upgradeHint->activeSelf(); }
  bool TabMarked() { return scene().Find("Upgrade Indicator") != nullptr; }
};

TEST_F(UpgradeIndicatorTest, BelowEveryPriceNothingIsMarked) {
  LetTheLoadPass();
  menu().SetPageState(Page::UpgradeMenu);
  // Less than the barricade, an upgrade or a base costs.
  SetMoney(10.0f);
  ASSERT_TRUE(base(0).unlocked);
  ASSERT_FALSE(base(1).unlocked);
  EXPECT_FALSE(TabMarked());
  for (int id = 0; id < 3; ++id) EXPECT_FALSE(Marked(id)) << "base " << id;
}

TEST_F(UpgradeIndicatorTest, TheTabIsMarkedOnEveryPageAndTheBasesOnTheUpgradeTabOnly) {
  LetTheLoadPass();
  SetMoney(game::BaseBarricada::Instance->Price() + data.bases().baseStats.startUnlockPrice);
  EXPECT_TRUE(TabMarked());
  EXPECT_FALSE(Marked(1)) << "the battle page marks no base";
  menu().SetPageState(Page::UpgradeMenu);
  EXPECT_TRUE(Marked(1)) << "the wallet covers its unlock price";
  menu().SetPageState(Page::Battle);
  EXPECT_FALSE(Marked(1));
  EXPECT_TRUE(TabMarked());
}

// Neither an upgrade nor a locked base is affordable here, only robot kinds.
TEST_F(UpgradeIndicatorTest, AnOpenBaseIsMarkedForARobotKindItLacksAndALockedBaseIsNot) {
  data.bases().baseStats.startPrice = 1e8f;
  data.bases().baseStats.startUnlockPrice = 100000000;
  LetTheLoadPass();
  menu().SetPageState(Page::UpgradeMenu);
  SetMoney(10.0f);
  EXPECT_FALSE(Marked(0)) << "it holds the free kind already";
  SetMoney(1000.0f);
  EXPECT_TRUE(Marked(0)) << "a dearer kind is affordable";
  EXPECT_FALSE(Marked(1)) << "a locked base takes no robot";
}

TEST_F(UpgradeIndicatorTest, TheBuyHintIsRightAfterStartUpEvenIfTheMoneyCameInTheFirstSecond) {
  // Just after the stored money came back: the wallet's change event is
  // still in its window, and the hint ignores checks this early anyway.
  Seconds(game::SaveManager::kLoadDelay + 0.05f);
  menu().SetPageState(Page::UpgradeMenu);
  ASSERT_LT(platform::Time::unscaledTime(), game::DisableOnMoney::kStartUpSeconds);
  game::Player::Instance->ChangeMoney(static_cast<float>(data.bases().baseStats.startUnlockPrice));
  EXPECT_FALSE(Hinted(1)) << "ignored while the wallet settles";
  Seconds(game::DisableOnMoney::kStartUpSeconds + game::DisableOnMoney::kShowDelay);
  EXPECT_TRUE(Hinted(1));
}

TEST_F(UpgradeIndicatorTest, TheDelayedHintStaysHiddenWhenTheMoneyWasSpentMeanwhile) {
  LetTheLoadPass();
  menu().SetPageState(Page::UpgradeMenu);
  Seconds(game::DisableOnMoney::kStartUpSeconds);
  SetMoney(data.bases().baseStats.startUnlockPrice);
  SetMoney(0.0f);
  Seconds(game::DisableOnMoney::kShowDelay + 0.1f);
  EXPECT_FALSE(Hinted(1));
}

TEST_F(UpgradeIndicatorTest, AHintForABaseAlreadyBoughtRemovesItself) {
  LetTheLoadPass();
  base(0).Unlock(true);
  platform::GameObject& object = Create("late hint");
  const platform::ObjectHandle handle = object.handle();
  object.SetActive(false);
  object.AddComponent<game::DisableOnMoney>().baseToUnlock = &base(0);
  object.SetActive(true);
  Frames(1);
  EXPECT_EQ(scene().Resolve(handle), nullptr);
}

}  // namespace
