#include <optional>
#include <string>
#include <vector>

#include "game/combat/KillRewards.h"
#include "game/economy/CoinsCounter.h"
#include "game/economy/Player.h"
#include "game/flow/LevelEndScreen.h"
#include "game/flow/LossAdvice.h"
#include "game/services/RewardedAdsButton.h"
#include "game/services/RewardedManager.h"
#include "game/waves/WaveCounter.h"
#include "game/waves/WaveManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/GameSceneFixture.h"
#include "support/ScriptedRewardedVideos.h"

namespace {

using game::LevelEndScreen;
using game::RewardedManager;
using testing_support::RaiseCounter;
using Page = game::GameManager::PageState;
using Reward = RewardedManager::RewardType;

// Installed before the scene is built, so its managers start on it.
struct ScriptedVideosFirst {
  testing_support::SettledConsent consent;
  testing_support::ScriptedRewardedVideos videos;
};

class LevelEndScreenTest : private ScriptedVideosFirst, public testing_support::GameSceneFixture {
 protected:
  using ScriptedVideosFirst::videos;
  // A video is loaded and stays at hand: each show finds the next one.
  void VideoReady() { videos.FinishLoad(true); }

  // Found through the game manager: the screen is built closed, and its
  // Instance is set when it first opens.
  LevelEndScreen& Screen() { return *gm().LevelEndScreen->GetComponent<LevelEndScreen>(); }
  float Money() { return game::Player::Instance->money; }

  // Plays a wave at `waveIndex` that earns `coins`, ends it and waits for
  // the result page and its markers.
  void Finish(bool win, int coins, int waveIndex = 0) {
    Seconds(1.0f);
    game::WaveManager::Instance->currentWaveIndex = waveIndex;
    gm().StartGame();
    if (coins > 0) game::KillRewards::Instance->CollectCoinsInLevel(coins);
    Frames(1);
    gm().LevelFinish(win);
    Seconds(1.0f);
    ASSERT_EQ(gm().currentPageState, win ? Page::LevelWin : Page::GameOver);
  }
};

TEST_F(LevelEndScreenTest, CollectBanksTheCoinsOnceAndGoesOnHalfASecondLater) {
  for (const bool win : {true, false}) {
    SCOPED_TRACE(win ? "won" : "lost");
    Finish(win, 30);
    EXPECT_EQ(Screen().amountText->text(), "30");
    const float before = Money();
    ASSERT_TRUE(Screen().collectButton->Click());
    EXPECT_FALSE(Screen().collectButton->Click());
    Screen().CollectCoins();
    EXPECT_FLOAT_EQ(Money(), before + 30.0f);
    Frames(29);
    EXPECT_NE(gm().currentPageState, Page::MainMenu);
    Frames(2);
    EXPECT_EQ(gm().currentPageState, Page::MainMenu);
    Frames(3);
    // The next attempt starts from an empty count.
    EXPECT_EQ(game::CoinsCounter::Instance->currentLevelAmount, 0);
  }
}

TEST_F(LevelEndScreenTest, EachOpeningBanksItsOwnCount) {
  Finish(true, 10);
  Screen().CollectCoins();
  Seconds(1.0f);
  Finish(true, 5);
  const float before = Money();
  Screen().CollectCoins();
  EXPECT_FLOAT_EQ(Money(), before + 5.0f);
}

TEST_F(LevelEndScreenTest, TheScreenStaysClosedUntilAWaveEnds) {
  RaiseCounter ended(LevelEndScreen::OnLevelEnd);
  Seconds(2.0f);
  EXPECT_FALSE(Screen().gameObject().activeInHierarchy());
  EXPECT_EQ(ended.count(), 0);
  Finish(false, 3);
  EXPECT_EQ(ended.count(), 1);
}

TEST_F(LevelEndScreenTest, WithoutALoadedVideoDoubleStaysOff) {
  Finish(true, 8);
  Frames(5);
  EXPECT_FALSE(Screen().doubleIncomeButton->interactable());
  EXPECT_FALSE(Screen().doubleIncomeButton->button->Click());
  EXPECT_EQ(videos.shows, 0);
}

TEST_F(LevelEndScreenTest, ACompletedVideoPaysTwiceTheCountOnce) {
  VideoReady();
  Finish(true, 8);
  Frames(1);
  ASSERT_TRUE(Screen().doubleIncomeButton->interactable());
  ASSERT_TRUE(Screen().doubleIncomeButton->button->Click());
  EXPECT_EQ(videos.shows, 1);
  EXPECT_EQ(RewardedManager::Instance->currentRewardType, Reward::CollectDoubleCoins);
  const float before = Money();
  // Another reward's announcement is not this screen's.
  RewardedManager::OnRewardedAdShown.Raise(Reward::None);
  EXPECT_FLOAT_EQ(Money(), before);
  videos.Complete();
  EXPECT_FLOAT_EQ(Money(), before + 16.0f);
  VideoReady();

  // A second reward, a collect, or the button's frame check with a video
  // still ready: none of them banks again.
  RewardedManager::OnRewardedAdShown.Raise(Reward::CollectDoubleCoins);
  Screen().CollectCoins();
  Frames(1);
  EXPECT_FALSE(Screen().doubleIncomeButton->interactable());
  EXPECT_FLOAT_EQ(Money(), before + 16.0f);
  Seconds(0.6f);
  EXPECT_EQ(gm().currentPageState, Page::MainMenu);
  // Closed, the screen ignores rewards.
  RewardedManager::OnRewardedAdShown.Raise(Reward::CollectDoubleCoins);
  EXPECT_FLOAT_EQ(Money(), before + 16.0f);
}

TEST_F(LevelEndScreenTest, AfterCollectingAReadyVideoCannotPayToo) {
  VideoReady();
  Finish(true, 8);
  const float before = Money();
  Screen().CollectCoins();
  Frames(2);
  EXPECT_FALSE(Screen().doubleIncomeButton->interactable());
  RewardedManager::OnRewardedAdShown.Raise(Reward::CollectDoubleCoins);
  EXPECT_FLOAT_EQ(Money(), before + 8.0f);
}

TEST_F(LevelEndScreenTest, ALevelThatEarnedNothingCannotBeDoubled) {
  VideoReady();
  Finish(false, 0);
  Frames(5);
  EXPECT_EQ(Screen().amountText->text(), "0");
  EXPECT_FALSE(Screen().doubleIncomeButton->interactable());
  const float before = Money();
  RewardedManager::OnRewardedAdShown.Raise(Reward::CollectDoubleCoins);
  EXPECT_FALSE(Screen().banked());
  Screen().CollectCoins();
  EXPECT_FLOAT_EQ(Money(), before);
  EXPECT_TRUE(Screen().banked());
}

// One slot per wave of the first map level's fifteen, each in its own shape.
TEST_F(LevelEndScreenTest, WaveSlotsShowEveryWaveOfTheMapLevelWonLostOrToCome) {
  using Slot = game::WaveCounter::Slot;
  const struct {
    bool win;
    int index;
    int played;  // the slot of the wave just played
    const char* text;
  } cases[] = {
      {false, 3, 3, "Wave 4 of 15"}, {true, 4, 3, "Wave 4 of 15"},   {false, 0, 0, "Wave 1 of 15"},
      {true, 1, 0, "Wave 1 of 15"},  {false, 14, 14, "Wave 15 of 15"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Finish(c.win, 1, c.index);
    Seconds(LevelEndScreen::kWaveCounterDelay);
    ASSERT_EQ(Screen().waveCounter.size(), 15u);
    for (int k = 0; k < 15; ++k) {
      const game::WaveCounter& slot = *Screen().waveCounter[static_cast<std::size_t>(k)];
      ASSERT_TRUE(slot.gameObject().activeSelf()) << k;
      const Slot expected = k < c.played ? Slot::Won : k > c.played ? Slot::ToCome : c.win ? Slot::Won : Slot::Lost;
      EXPECT_EQ(slot.slot, expected) << k;
    }
    EXPECT_EQ(Screen().waveText->text(), c.text);
    Screen().CollectCoins();
    Seconds(1.0f);
  }
  // Two centred rows: the first slot mirrors the eighth, the ninth sits below.
  const auto at = [this](int k) {
    return Screen().waveCounter[static_cast<std::size_t>(k)]->gameObject().GetComponent<platform::RectTransform>()
        ->anchoredPosition;
  };
  EXPECT_FLOAT_EQ(at(0).x, -at(7).x);
  EXPECT_LT(at(8).y, at(0).y);
}

TEST_F(LevelEndScreenTest, WaveIndicesBeyondTheMarkersStayInBounds) {
  // A wave index past the markers (a map level longer than the page): the
  // screen shows every marker and indexes none out of range.
  for (const bool win : {false, true}) {
    Screen().waveCounter.resize(3);
    Finish(win, 1, 7);
    Seconds(LevelEndScreen::kWaveCounterDelay);
    for (const game::WaveCounter* marker : Screen().waveCounter) EXPECT_TRUE(marker->gameObject().activeSelf());
    EXPECT_EQ(Screen().waveText->text(), win ? "Wave 7 of 15" : "Wave 8 of 15");
    Screen().CollectCoins();
    Seconds(1.0f);
  }
}

TEST_F(LevelEndScreenTest, AfterAMapLevelsLastWaveTheCoinsAreCollectedButNotDoubled) {
  VideoReady();
  std::vector<bool> reported;
  platform::Subscription ended = LevelEndScreen::OnLevelEnd.Listen([&](bool last) { reported.push_back(last); });
  Finish(true, 12, 15);
  Seconds(LevelEndScreen::kWaveCounterDelay);
  EXPECT_EQ(reported, std::vector<bool>{true});
  EXPECT_FALSE(Screen().collectScreen->activeSelf());
  EXPECT_FALSE(Screen().doubleIncomeButton->interactable());
  const float before = Money();
  RewardedManager::OnRewardedAdShown.Raise(Reward::CollectDoubleCoins);
  EXPECT_FLOAT_EQ(Money(), before);
  ASSERT_TRUE(Screen().collectButton->Click());
  EXPECT_FLOAT_EQ(Money(), before + 12.0f);
  Seconds(0.6f);
  EXPECT_EQ(gm().currentPageState, Page::MainMenu);
}

TEST_F(LevelEndScreenTest, TheWaveProgressIsShown) {
  Finish(false, 2);
  EXPECT_EQ(Screen().percentageText->text().rfind("You cleared ", 0), 0u) << Screen().percentageText->text();
}

}  // namespace

namespace {

using game::LossAdvice;

TEST(LossAdviceText, SaysWhatBrokeWhereAndWhatToBuy) {
  const struct {
    const char* kind;
    LossAdvice::Side side;
    bool purchase;
    const char* line;
  } cases[] = {
      {"Runner", LossAdvice::Side::Left, true,
       "A Runner broke through on the left. Next: upgrade the barricade (62 coins)."},
      {"Armoured Tank", LossAdvice::Side::Middle, false, "An Armoured Tank broke through in the middle."},
      {"", LossAdvice::Side::Unknown, true, "The wall fell. Next: upgrade the barricade (62 coins)."},
  };
  for (const auto& c : cases) {
    LossAdvice::Breach breach;
    breach.kind = c.kind;
    breach.side = c.side;
    std::optional<LossAdvice::Purchase> next;
    if (c.purchase) next = LossAdvice::Purchase{"upgrade the barricade", 62};
    EXPECT_EQ(LossAdvice::Compose(breach, next), c.line);
  }
}

// A lost wave's panel carries the line, with the cheapest purchase of the
// field; a won one does not.
TEST_F(LevelEndScreenTest, OnlyALossBringsTheAdviceLine) {
  const platform::GameObject& advice = InterfaceObject("Loss Advice");
  Seconds(1.0f);
  gm().StartGame();
  Frames(1);
  game::WaveManager::Instance->WaveFailed();
  Seconds(1.0f);
  ASSERT_EQ(gm().currentPageState, Page::GameOver);
  ASSERT_TRUE(advice.activeInHierarchy());
  const std::string line = advice.GetComponent<platform::Text>()->text();
  EXPECT_NE(line.find("Next: upgrade the barricade (50 coins)."), std::string::npos) << line;
  Screen().CollectCoins();
  Seconds(1.0f);
  Finish(true, 5);
  EXPECT_FALSE(advice.activeInHierarchy());
}

}  // namespace
