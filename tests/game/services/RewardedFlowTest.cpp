/*
 * Plays whole waves in the real game scene and follows the money from the kill count through the
 * level-end screen to the wallet and the store. A tap on the Double button goes one of two ways: a
 * token pays at once, or a video opens, stops game time and sound, and pays when it is completed.
 * The order matters throughout: finish the load, win a wave, let the result page open, then tap.
 * The last fixture repeats the round with the desktop's sponsor card in place of the scripted
 * videos.
 */
#include <string>

#include "game/combat/KillRewards.h"
#include "game/economy/CoinsCounter.h"
#include "game/economy/Player.h"
#include "game/economy/SaveKeys.h"
#include "game/services/SkipItManager.h"
#include "game/flow/LevelEndScreen.h"
#include "game/services/AdsManager.h"
#include "game/services/RewardedAdsButton.h"
#include "game/services/RewardedManager.h"
#include "game/waves/WaveManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Time.h"
#include "platform/services/SponsorCard.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/GameSceneFixture.h"
#include "support/ScriptedRewardedVideos.h"

namespace {

using game::LevelEndScreen;
using game::RewardedManager;
using Page = game::GameManager::PageState;

// Bases are constructed in the order they are listed, so having these members in a first base puts
// the consent and the scripted provider in place before GameSceneFixture builds the scene. As
// plain members of the test class they would come after it.
struct ScriptedVideosFirst {
  testing_support::SettledConsent consent;
  testing_support::ScriptedRewardedVideos videos;
};

// The real scene with the scripted provider: every outcome of a video is
// played through the level-end screen's Double button.
class RewardedFlowTest : private ScriptedVideosFirst, public testing_support::GameSceneFixture {
 protected:
  using ScriptedVideosFirst::videos;

  LevelEndScreen& Screen() { return *gm().LevelEndScreen->GetComponent<LevelEndScreen>(); }
  float Money() { return game::Player::Instance->money; }
  // The default of -1 tells a wallet that was never written apart from a stored 0.
  int StoredMoney() { return store.GetInt(game::SaveKeys::normalCoinsKey, -1); }

  // A won wave that earned `coins`, its result page open.
  void FinishWave(int coins) {
    // Time for the scene to settle, both after its load and after the return from an earlier wave.
    Seconds(1.0f);
    gm().StartGame();
    game::KillRewards::Instance->CollectCoinsInLevel(coins);
    Frames(1);
    gm().LevelFinish(true);
    // The result page does not open within the LevelFinish call; the check below needs this
    // second.
    Seconds(1.0f);
    ASSERT_EQ(gm().currentPageState, Page::LevelWin);
  }
};

TEST_F(RewardedFlowTest, OnlyACompletedVideoDoublesTheCoinsAndGameTimeAndVolumeComeBack) {
  enum class Outcome { Completed, Skipped, FailedToLoad, FailedMidShow };
  const struct {
    Outcome outcome;
    const char* name;
    float scale;   // game speed in force when the video opens
    float volume;  // the player's volume then (0: muted)
    int paid;
  } cases[] = {
      {Outcome::Completed, "completed", 1.0f, 1.0f, 20},
      {Outcome::Completed, "completed while muted", 1.0f, 0.0f, 20},
      {Outcome::Skipped, "skipped", 1.0f, 1.0f, 0},
      {Outcome::FailedToLoad, "failed to load", 1.0f, 1.0f, 0},
      {Outcome::FailedMidShow, "failed mid-show", 1.0f, 0.0f, 0},
      {Outcome::FailedMidShow, "failed mid-show at double speed", 2.0f, 1.0f, 0},
  };
  // The cases share one scene and one wallet, so money and shows are compared with values read
  // inside each round, and the end of the loop restores speed, volume and the main menu for the
  // next.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    videos.FinishLoad(c.outcome != Outcome::FailedToLoad);
    FinishWave(10);
    Frames(1);
    // Set after the wave is won and just before the tap, so these are the values in force when the
    // video opens and the ones that must come back.
    platform::AudioListener::SetVolume(c.volume);
    platform::Time::SetTimeScale(c.scale);
    const float before = Money();
    const int showsBefore = videos.shows;
    game::RewardedAdsButton& doubled = *Screen().doubleIncomeButton;
    if (c.outcome == Outcome::FailedToLoad) {
      EXPECT_FALSE(doubled.interactable());
      EXPECT_FALSE(doubled.button->Click());
      EXPECT_EQ(videos.shows, showsBefore);
    } else {
      ASSERT_TRUE(doubled.button->Click());
      ASSERT_TRUE(videos.playing());
      EXPECT_FLOAT_EQ(platform::Time::timeScale(), 0.0f);
      EXPECT_FLOAT_EQ(platform::AudioListener::volume(), 0.0f);
      Frames(30);  // the game stands still while the video plays
      EXPECT_EQ(gm().currentPageState, Page::LevelWin);
      if (c.outcome == Outcome::Completed) videos.Complete();
      if (c.outcome == Outcome::Skipped) videos.Skip();
      if (c.outcome == Outcome::FailedMidShow) videos.FailMidShow();
    }
    // Compared with the case's own values, not with 1: a muted player must stay muted, and a game
    // at double speed must return to 2.
    EXPECT_FLOAT_EQ(platform::Time::timeScale(), c.scale);
    EXPECT_FLOAT_EQ(platform::AudioListener::volume(), c.volume);
    EXPECT_FLOAT_EQ(Money(), before + static_cast<float>(c.paid));
    if (c.paid > 0) {
      // Saved with the wallet's change, and never paid again.
      Seconds(1.0f);
      // A wave of 10 coins pays 20 here in one sum; the doubled amount replaces the plain 10 and
      // is not added to it.
      EXPECT_EQ(StoredMoney(), static_cast<int>(before) + c.paid);
      EXPECT_EQ(gm().currentPageState, Page::MainMenu);
      EXPECT_FLOAT_EQ(Money(), before + static_cast<float>(c.paid));
    } else {
      // Nothing paid: the screen stays, and Collect still banks the count.
      Frames(2);
      EXPECT_EQ(gm().currentPageState, Page::LevelWin);
      ASSERT_TRUE(Screen().collectButton->Click());
      // Collect pays the undoubled 10, so a video that paid nothing has not used up the wave's
      // coins.
      EXPECT_FLOAT_EQ(Money(), before + 10.0f);
      Seconds(1.0f);
    }
    platform::Time::SetTimeScale(1.0f);
    platform::AudioListener::SetVolume(1.0f);
    Seconds(4.0f);  // any reload after a failure is over
  }
}

TEST_F(RewardedFlowTest, ATokenDoublesWithoutAVideoAndTheNextTapWithoutOneTakesTheVideoPath) {
  videos.FinishLoad(true);
  game::SkipItManager::Instance->AddSkipIt(1);
  FinishWave(7);
  Frames(1);
  game::RewardedAdsButton& doubled = *Screen().doubleIncomeButton;
  ASSERT_TRUE(doubled.tokenFace());
  const float before = Money();
  ASSERT_TRUE(doubled.button->Click());
  EXPECT_EQ(videos.shows, 0);
  // Seven coins doubled give 14, paid inside the click with no video shown.
  EXPECT_FLOAT_EQ(Money(), before + 14.0f);
  // The spent token is already in the store: 0 was written, where a missing key would read -1.
  EXPECT_EQ(store.GetInt(game::SaveKeys::skipItKey, -1), 0);
  EXPECT_FALSE(doubled.tokenFace());
  Seconds(1.0f);

  // A second wave in the same scene, now without a token. The loaded video has not been used yet,
  // so the same button can open it.
  FinishWave(3);
  Frames(1);
  ASSERT_TRUE(doubled.button->Click());
  EXPECT_EQ(videos.shows, 1);
  EXPECT_EQ(game::SkipItManager::Instance->currentAmount, 0);
  videos.Skip();
}

TEST_F(RewardedFlowTest, TheBattlePagesOfferRunsADoubleIncomePeriodThatDoublesKillCoins) {
  videos.FinishLoad(true);
  Seconds(1.0f);
  auto& offer = *InterfaceObject("Double Income").GetComponent<game::RewardedAdsButton>();
  ASSERT_TRUE(offer.interactable());
  ASSERT_TRUE(offer.button->Click());
  videos.Complete();
  EXPECT_TRUE(RewardedManager::Instance->EarnDoubleIncome);
  EXPECT_FALSE(offer.gameObject().activeSelf());
  EXPECT_TRUE(InterfaceObject("Double Income Timer").activeSelf());
  gm().StartGame();
  game::KillRewards::Instance->CollectCoinsInLevel(5);
  // The period doubles coins as they are collected, so 5 are counted as 10 during the wave.
  EXPECT_EQ(game::CoinsCounter::Instance->currentLevelAmount, 10);
  gm().LevelFinish(true);
  Seconds(1.0f);
  // The result page shows the count as it stands. A second doubling here would read 20.
  EXPECT_EQ(Screen().amountText->text(), "10");
}

TEST_F(RewardedFlowTest, ClearingAMapLevelGrantsASkipToken) {
  // Raised by hand, without playing a level, to test the token manager's reaction to the event
  // alone.
  game::WaveManager::OnLevelCompleted.Raise();
  EXPECT_EQ(game::SkipItManager::Instance->currentAmount, game::SkipItManager::kTokensPerMapLevel);
  EXPECT_EQ(store.GetInt(game::SaveKeys::skipItKey, -1), game::SkipItManager::kTokensPerMapLevel);
}

TEST_F(RewardedFlowTest, TheAdsStartOnceWithTheKeyAndThePlayersAnswer) {
  EXPECT_EQ(videos.starts, 1);
  EXPECT_EQ(videos.appKey, game::AdsManager::Instance->AndroidAppKey);
  EXPECT_EQ(videos.consent, platform::ConsentStatus::Granted);
  // Neither a repeated Init nor a later, different answer may start the ads again, so starts stays
  // at 1.
  game::AdsManager::Instance->Init();
  platform::Consent::Settle(false);
  EXPECT_EQ(videos.starts, 1);
}

// The desktop's own provider: with no scripted one installed, the sponsor
// card is the video, always loaded once the answer is settled (here after
// the scene was built).
class SponsorCardSceneTest : public testing_support::GameSceneFixture {
 protected:
  // A member is constructed after the base class, so here the answer arrives once the scene
  // exists, the reverse of the scripted fixture.
  testing_support::SettledConsent consent;
};

TEST_F(SponsorCardSceneTest, WatchingTheCardToItsEndDoublesTheCoinsAndSkippingPaysNothing) {
  // The skipped round runs first and must leave the scene ready for another full round with the
  // same card.
  for (const bool watch : {false, true}) {
    SCOPED_TRACE(watch ? "watched" : "skipped");
    Seconds(1.0f);
    gm().StartGame();
    game::KillRewards::Instance->CollectCoinsInLevel(5);
    Frames(1);
    gm().LevelFinish(true);
    Seconds(1.0f);
    LevelEndScreen& screen = *gm().LevelEndScreen->GetComponent<LevelEndScreen>();
    ASSERT_TRUE(screen.doubleIncomeButton->interactable());
    const float before = game::Player::Instance->money;
    ASSERT_TRUE(screen.doubleIncomeButton->button->Click());
    platform::SponsorCard& card = *platform::SponsorCard::Instance;
    ASSERT_TRUE(card.playing());
    EXPECT_TRUE(card.card->activeInHierarchy());
    if (watch) {
      // A tenth of a second past the countdown, so the card has run out and closed by itself
      // without a call to Skip.
      Seconds(card.countdownSeconds + 0.1f);
    } else {
      Seconds(1.0f);
      card.Skip();
    }
    EXPECT_FALSE(card.playing());
    EXPECT_FALSE(card.card->activeInHierarchy());
    EXPECT_FLOAT_EQ(platform::Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(game::Player::Instance->money, before + (watch ? 10.0f : 0.0f));
    // A skipped card leaves the result page open, so the coins are collected by hand to get back
    // to the main menu. The watched round leaves the page without help.
    if (!watch) screen.CollectCoins();
    Seconds(1.0f);
    EXPECT_EQ(gm().currentPageState, Page::MainMenu);
  }
}

}  // namespace
