/*
 * Drives the game manager through its cycle of menu, play, result page and back to the menu, and
 * checks the pages, stored level, coins, haptics and analytics along the way. The tests call its
 * methods directly and move time on with Frames and Seconds, since results and level preparation
 * arrive later than the call that causes them. Counters listen to its static events from the point
 * where they are created, so their place in a test decides which raises they see.
 */
#include "game/economy/CoinsCounter.h"
#include "game/economy/Player.h"
#include "game/flow/GameManager.h"
#include "platform/ui/Text.h"
#include "support/GameSceneFixture.h"

namespace {

using game::GameManager;
using platform::AnalyticsEvent;
using platform::HapticPreset;
using testing_support::RaiseCounter;
using Page = game::GameManager::PageState;

class GameManagerTest : public testing_support::GameSceneFixture {
 protected:
  // Finishes are ignored within half a second of the last accepted one, and
  // the first accepted one is timed from zero.
  void PlayALevel() {
    // Waiting a full second also clears the half-second window left by an earlier finish, so a
    // test can call this repeatedly.
    Seconds(1.0f);
    gm().StartGame();
    Frames(1);
  }
  // The stored level counts from zero: stored 0 is shown as "Level 1".
  int StoredLevel() { return game::Player::GetLevels(); }
};

TEST_F(GameManagerTest, StartsOnTheMainMenuPreparedOnce) {
  RaiseCounter prepared(GameManager::OnPrepareLevel);
  EXPECT_EQ(gm().currentPageState, Page::MainMenu);
  EXPECT_TRUE(gm().gameOver);
  EXPECT_TRUE(gm().prepare);
  EXPECT_EQ(platform::Application::targetFrameRate(), 60);
  // The start-up raise falls within these frames, after the counter began listening; a repeated
  // prepare would make the count 2.
  Frames(3);
  EXPECT_EQ(prepared.count(), 1);
  EXPECT_EQ(gm().levelText->text(), "Level 1");
  EXPECT_TRUE(gm().MainMenuCanvas->activeSelf());
  EXPECT_FALSE(gm().progressCanvas->activeSelf());
}

TEST_F(GameManagerTest, StartGameRaisesNextLevelThenShowsThePlayPage) {
  RaiseCounter started(GameManager::OnNextLevel);
  game::Player::NextLevel();  // stored level 1: the screen shows "Level 2"
  gm().StartGame();
  EXPECT_EQ(started.count(), 1);
  EXPECT_EQ(gm().currentPageState, Page::Play);
  EXPECT_FALSE(gm().gameOver);
  EXPECT_FALSE(gm().prepare);
  EXPECT_TRUE(gm().progressCanvas->activeSelf());
  EXPECT_TRUE(gm().playAgainButton->activeSelf());
  EXPECT_EQ(gm().levelText->text(), "Level 2");
  const auto& sent = platform::AnalyticsService::Sent();
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.back().kind, AnalyticsEvent::Kind::Progression);
  // Analytics gets the stored number, 1, while the screen shows 2 for the same level.
  EXPECT_EQ(sent.back().first, "1");
  EXPECT_EQ(sent.back().second, "1");
}

TEST_F(GameManagerTest, TwoFinishesCloseTogetherGiveOneResultDecidedByTheFirst) {
  PlayALevel();
  RaiseCounter ended(GameManager::OnLevelEnd);
  RaiseCounter won(GameManager::OnLevelWin);
  RaiseCounter failed(GameManager::OnLevelFail);

  gm().LevelFinish(true);
  // 0.2 s is inside the half-second window, so the loss that follows is dropped even though it
  // contradicts the win.
  Seconds(0.2f);
  gm().LevelFinish(false);
  EXPECT_EQ(ended.count(), 1);
  EXPECT_EQ(gm().currentPageState, Page::Play);

  // With the earlier 0.2 s this makes 0.75 s since the first finish, which is when the result page
  // opens.
  Seconds(0.55f);
  EXPECT_EQ(won.count(), 1);
  EXPECT_EQ(failed.count(), 0);
  EXPECT_EQ(gm().currentPageState, Page::LevelWin);
  EXPECT_EQ(StoredLevel(), 1);
  // A single success buzz shows that the dropped loss left no haptic either.
  EXPECT_EQ(platform::Haptics::Played(), std::vector<HapticPreset>{HapticPreset::Success});
  EXPECT_TRUE(gm().LevelwinCanvas->activeSelf());
  EXPECT_TRUE(gm().LevelEndScreen->activeSelf());
}

TEST_F(GameManagerTest, ResultPageOpensExactlyTheLevelEndDelayAfterTheFinish) {
  PlayALevel();
  gm().LevelFinish(false);
  // At 60 frames a second the 0.75 s delay is 45 frames, so frame 44 must still show the play page
  // and frame 45 the result.
  Frames(44);
  EXPECT_EQ(gm().currentPageState, Page::Play);
  Frames(1);
  EXPECT_EQ(gm().currentPageState, Page::GameOver);
  EXPECT_TRUE(gm().GameOverCanvas->activeSelf());
  EXPECT_TRUE(gm().progressCanvas->activeSelf());
}

TEST_F(GameManagerTest, FinishOnTheMainMenuDoesNothing) {
  // Getting past the half-second window first means that the page, not the timing, is what makes
  // the finish ignored.
  Seconds(1.0f);
  RaiseCounter ended(GameManager::OnLevelEnd);
  gm().LevelFinish(true);
  // Longer than the result delay, so a result page opened late would still be caught.
  Seconds(1.0f);
  EXPECT_EQ(ended.count(), 0);
  EXPECT_EQ(gm().currentPageState, Page::MainMenu);
  EXPECT_EQ(StoredLevel(), 0);
}

TEST_F(GameManagerTest, FailCounterCountsLossesAndIsClearedByAWinOrASkip) {
  const auto lose = [this] {
    PlayALevel();
    gm().LevelFinish(false);
    // The result page has opened by now, and going on from it with NextLevel must leave the fail
    // count standing, or the second loss could not bring it to 2.
    Seconds(1.0f);
    gm().NextLevel();
  };
  lose();
  EXPECT_EQ(gm().levelFailCounter, 1);
  lose();
  EXPECT_EQ(gm().levelFailCounter, 2);

  PlayALevel();
  gm().LevelFinish(true);
  Seconds(1.0f);
  // Read before NextLevel is called, so the win itself must have cleared the count.
  EXPECT_EQ(gm().levelFailCounter, 0);

  gm().NextLevel();
  // Builds the count up to 1 again so that the skip has something to clear.
  lose();
  EXPECT_EQ(gm().levelFailCounter, 1);
  gm().SkipLevel();
  EXPECT_EQ(gm().levelFailCounter, 0);
}

// Called between frames, as here, the two frame ends are those of the next
// two frames.
TEST_F(GameManagerTest, NextLevelPreparesExactlyOnceTwoFrameEndsLater) {
  Seconds(2.0f);  // completion reports wait for the analytics service to start
  PlayALevel();
  gm().LevelFinish(true);
  Seconds(1.0f);
  ASSERT_EQ(gm().currentPageState, Page::LevelWin);

  RaiseCounter prepared(GameManager::OnPrepareLevel);
  const int frame = platform::Time::frameCount();
  gm().NextLevel();
  EXPECT_EQ(gm().currentPageState, Page::MainMenu);
  EXPECT_TRUE(gm().gameOver);
  // Two frames more than the prepare needs, so that a second raise would show up in the list.
  Frames(4);
  EXPECT_EQ(prepared.frames, std::vector<int>{frame + 2});
  EXPECT_EQ(gm().levelText->text(), "Level 2");

  const auto& sent = platform::AnalyticsService::Sent();
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.back().status, platform::ProgressionStatus::Complete);
  // The win has already moved the stored level to 1, yet the report must name level 0, the one
  // that was completed.
  EXPECT_EQ(sent.back().first, "0");
  EXPECT_EQ(sent.back().score, 0);
}

// The level-end screen's continue completes the level just won, and after a
// loss nothing: the same level is played again.
TEST_F(GameManagerTest, ContinuingFromTheResultPageCompletesOnlyAWonLevel) {
  for (const bool win : {true, false}) {
    SCOPED_TRACE(win ? "won" : "lost");
    Seconds(2.0f);  // completion reports wait for the analytics service to start
    PlayALevel();
    gm().LevelFinish(win);
    Seconds(1.0f);
    // Drops what the start and the finish sent, so the loop below sees just the reports that
    // NextLevel causes.
    platform::AnalyticsService::ClearSent();
    gm().NextLevel();
    int completes = 0;
    for (const AnalyticsEvent& event : platform::AnalyticsService::Sent()) {
      if (event.status != platform::ProgressionStatus::Complete) continue;
      ++completes;
      EXPECT_EQ(event.first, "0") << "the level just won";
    }
    EXPECT_EQ(completes, win ? 1 : 0);
    // Lets the prepare that NextLevel scheduled two frame ends ahead run before the next round
    // starts.
    Frames(3);
  }
}

TEST_F(GameManagerTest, PlayAgainDuringPlayPreparesAtOnceAndAgainTwoFrameEndsLater) {
  Seconds(2.0f);  // failure reports wait for the analytics service to start
  PlayALevel();
  RaiseCounter ended(GameManager::OnLevelEnd);
  RaiseCounter prepared(GameManager::OnPrepareLevel);
  const int frame = platform::Time::frameCount();
  gm().PlayAgain();
  EXPECT_EQ(ended.count(), 1);
  EXPECT_EQ(prepared.count(), 1);
  EXPECT_EQ(gm().currentPageState, Page::MainMenu);
  Frames(3);
  // The first prepare happens inside the PlayAgain call, the second comes from the return to the
  // menu. If the call is made in frame 100, the list is 100 and 102.
  EXPECT_EQ(prepared.frames, (std::vector<int>{frame, frame + 2}));
  const auto& sent = platform::AnalyticsService::Sent();
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.back().status, platform::ProgressionStatus::Fail);
  // The stored level is appended to the label without a separator, unlike the "RepeatLevel:0" and
  // "SkipLevel:0" labels. Reports are matched on the exact text.
  EXPECT_EQ(sent.back().first, "Play again0");
}

TEST_F(GameManagerTest, RepeatLevelFromPlayPreparesAtTheFrameEndAndAgainAfterTheMenuPrepares) {
  PlayALevel();
  RaiseCounter ended(GameManager::OnLevelEnd);
  RaiseCounter prepared(GameManager::OnPrepareLevel);
  const int frame = platform::Time::frameCount();
  gm().RepeatLevel();
  EXPECT_EQ(ended.count(), 1);
  EXPECT_EQ(prepared.count(), 0);
  Frames(4);
  // Everything is one frame later than with PlayAgain: called in frame 100, the prepares come in
  // frames 101 and 103.
  EXPECT_EQ(prepared.frames, (std::vector<int>{frame + 1, frame + 3}));
  EXPECT_EQ(platform::AnalyticsService::Sent().back().first, "RepeatLevel:0");
}

TEST_F(GameManagerTest, SkipLevelAdvancesTheLevelAndReturnsToTheMenu) {
  PlayALevel();
  RaiseCounter ended(GameManager::OnLevelEnd);
  gm().SkipLevel();
  EXPECT_EQ(ended.count(), 1);
  EXPECT_EQ(StoredLevel(), 1);
  EXPECT_EQ(gm().currentPageState, Page::MainMenu);
  bool sawSkip = false;
  // Searches the whole list because the skip report need not be the last one sent.
  for (const AnalyticsEvent& event : platform::AnalyticsService::Sent()) sawSkip |= event.first == "SkipLevel:0";
  EXPECT_TRUE(sawSkip);
}

TEST_F(GameManagerTest, CoinCollectWithZeroShowsAnIconButCountsNothing) {
  RaiseCounter collected(GameManager::OnCollectCoin);
  // Hidden first, so that finding it active afterwards proves that the call showed it.
  gm().coinImages.front()->SetActive(false);
  gm().OnCoinCollect(0, true);
  EXPECT_TRUE(gm().coinImages.front()->activeSelf());
  // The index moves on to the next icon even though no coin was counted.
  EXPECT_EQ(gm().coinIndex, 1);
  EXPECT_EQ(gm().currentLevelCoins(), 0);
  EXPECT_EQ(collected.count(), 0);
}

TEST_F(GameManagerTest, CoinsCountedAfterTheLevelEndedBuzz) {
  PlayALevel();
  RaiseCounter collected(GameManager::OnCollectCoin);
  gm().OnCoinCollect(5, false);
  EXPECT_EQ(gm().currentLevelCoins(), 5);
  EXPECT_TRUE(platform::Haptics::Played().empty());

  gm().LevelFinish(true);
  // No time passes after the finish, so the result page and its success buzz are still to come.
  // The one haptic in the list therefore belongs to these three coins, and the five collected
  // during play gave none.
  gm().OnCoinCollect(3, false);
  EXPECT_EQ(gm().currentLevelCoins(), 8);
  EXPECT_EQ(collected.count(), 2);
  EXPECT_EQ(platform::Haptics::Played(), std::vector<HapticPreset>{HapticPreset::RigidImpact});
}

// A kill's coins and a pick-up's land on the same tally, which the level-end
// screen banks and the next start clears.
TEST_F(GameManagerTest, PickUpsAndKillsShareOneLevelCoinTally) {
  PlayALevel();
  game::CoinsCounter& counter = *game::CoinsCounter::Instance;
  counter.CollectCoinsInLevel(4);
  gm().OnCoinCollect(3, false);
  EXPECT_EQ(counter.currentLevelAmount, 7);
  EXPECT_EQ(gm().currentLevelCoins(), 7);
  // Starting again without leaving the level is enough to clear the tally of 7.
  gm().StartGame();
  EXPECT_EQ(counter.currentLevelAmount, 0);
}

TEST_F(GameManagerTest, CoinIconWithNoIconsIsSkippedSafely) {
  gm().coinImages.clear();
  gm().OnCoinCollect(2, true);
  // With no icon to show, the index stays at 0, but the two coins still count.
  EXPECT_EQ(gm().coinIndex, 0);
  EXPECT_EQ(gm().currentLevelCoins(), 2);
}

TEST_F(GameManagerTest, ChangeSoundFlipsAroundHalfVolume) {
  struct Case {
    float before;
    float after;
  };
  // Exactly 0.5 counts as on and is muted, while 0.49 counts as off. Turning sound on goes to full
  // volume and does not bring back the earlier level.
  for (const Case c : {Case{0.5f, 0.0f}, Case{0.49f, 1.0f}, Case{1.0f, 0.0f}, Case{0.0f, 1.0f}}) {
    platform::AudioListener::SetVolume(c.before);
    gm().ChangeSound();
    EXPECT_FLOAT_EQ(platform::AudioListener::volume(), c.after) << c.before;
  }
}

TEST_F(GameManagerTest, VibrationToggleSwitchesHapticsAndConfirmsWhenTurnedOn) {
  gm().OnNoVibration();
  EXPECT_FALSE(gm().vibration);
  EXPECT_FALSE(platform::Haptics::enabled());
  gm().OnNoVibration();
  EXPECT_TRUE(gm().vibration);
  EXPECT_TRUE(platform::Haptics::enabled());
  // One buzz after two toggles: switching off is silent, switching on confirms.
  EXPECT_EQ(platform::Haptics::Played(), std::vector<HapticPreset>{HapticPreset::Success});
}

TEST_F(GameManagerTest, MultiplierOnlyRises) {
  gm().SetMultiply(3);
  // The lower value is ignored, so 3 stays.
  gm().SetMultiply(2);
  EXPECT_EQ(gm().lvlMultiplier, 3);
}

TEST_F(GameManagerTest, ASecondGameManagerDestroysItselfAndTheFirstStays) {
  GameManager* first = &gm();
  platform::GameObject& extra = Create("Second GameManager");
  extra.AddComponent<GameManager>();
  // The duplicate's whole object is gone after this frame, not just its component.
  Frames(1);
  EXPECT_EQ(GameManager::Instance, first);
  EXPECT_EQ(scene().Find("Second GameManager"), nullptr);
}

}  // namespace
