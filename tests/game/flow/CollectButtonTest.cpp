/*
 * Checks that the coins of a won level are paid into the player's money once per result page, and
 * not while a level is still being played. WinWithCoins drives the real game manager from the menu
 * through play to the LevelWin page; the tests then collect and compare the money before and
 * after.
 */
#include "game/economy/Player.h"
#include "game/flow/CollectButton.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/GameSceneFixture.h"

namespace {

using Page = game::GameManager::PageState;

class CollectButtonTest : public testing_support::GameSceneFixture {
 protected:
  game::CollectButton& Panel() { return *gm().LevelEndScreen->GetComponent<game::CollectButton>(); }

  void WinWithCoins(int coins) {
    Seconds(1.0f);
    gm().StartGame();
    gm().OnCoinCollect(coins, false);
    Frames(1);
    gm().LevelFinish(true);
    Seconds(1.0f);
    ASSERT_EQ(gm().currentPageState, Page::LevelWin);
  }
};

TEST_F(CollectButtonTest, CollectingBanksTheCoinsOnceAndGoesOnHalfASecondLater) {
  WinWithCoins(30);
  EXPECT_EQ(Panel().coinsText->text(), "+30");
  const float before = game::Player::Instance->money;

  ASSERT_TRUE(Panel().button->Click());
  Panel().button->Click();
  EXPECT_FLOAT_EQ(game::Player::Instance->money, before + 30.0f);
  // At 60 frames a second half a second is 30 frames: after 29 the result page still stands, after
  // 31 the menu is back.
  Frames(29);
  EXPECT_EQ(gm().currentPageState, Page::LevelWin);
  Frames(2);
  EXPECT_EQ(gm().currentPageState, Page::MainMenu);
}

TEST_F(CollectButtonTest, ANewResultPageMayCollectAgain) {
  WinWithCoins(10);
  Panel().Collect();
  Seconds(1.0f);
  WinWithCoins(5);
  const float before = game::Player::Instance->money;
  Panel().Collect();
  EXPECT_FLOAT_EQ(game::Player::Instance->money, before + 5.0f);
}

TEST_F(CollectButtonTest, NothingIsCollectedWhileALevelIsPlayed) {
  Seconds(1.0f);
  gm().StartGame();
  gm().OnCoinCollect(10, false);
  const float before = game::Player::Instance->money;
  Panel().Collect();
  EXPECT_FLOAT_EQ(game::Player::Instance->money, before);
}

}  // namespace
