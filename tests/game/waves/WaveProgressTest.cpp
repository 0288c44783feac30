/*
 * Checks how kills during a wave become the progress text and the filling bar, along with the wave
 * clock and the wave icons. The counter holds a total and a kill count, and each change to either
 * hands the killed share to the bar as a target, which the bar then approaches frame by frame. The
 * first tests build single components in a bare world and raise the wave events by hand. The last
 * one plays a real wave in the game scene and compares the bar with the kills made so far.
 */
#include <cmath>
#include <vector>

#include "game/combat/Robot.h"
#include "game/waves/EnemyRobotSpawner.h"
#include "game/waves/WaveCounter.h"
#include "game/waves/WaveManager.h"
#include "game/waves/WaveProgress.h"
#include "game/waves/WaveProgressCounter.h"
#include "game/waves/WaveTimer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/GameSceneFixture.h"
#include "support/WorldFixture.h"

namespace {

using game::WaveProgressCounter;

class WaveProgressTest : public testing_support::WorldFixture {};

TEST_F(WaveProgressTest, CounterFollowsTheMainSequenceAndEachSideStreamPass) {
  auto& counter = Create().AddComponent<WaveProgressCounter>();
  // The total is set once for the main sequence, then grows with each pass of the side stream: 8,
  // then 10, then 12.
  counter.SetMaxAmount(5 + 3);
  EXPECT_EQ(counter.maxAmount, 8);
  counter.AddMaxAmount(2);
  counter.AddMaxAmount(2);
  EXPECT_EQ(counter.maxAmount, 12);
}

TEST_F(WaveProgressTest, ProgressTextIsAWholePercentCappedAtAHundred) {
  auto& counter = Create().AddComponent<WaveProgressCounter>();
  struct Case {
    int max;
    int kills;
    const char* text;
  };
  // The share is rounded to the nearest percent, so 1 of 8 (12.5) shows 13 and 1 of 3 shows 33. A
  // total of zero must give 0% and not a division by zero.
  for (const Case c : {Case{12, 9, "You cleared 75%"}, Case{12, 13, "You cleared 100%"}, Case{3, 1, "You cleared 33%"},
                       Case{8, 1, "You cleared 13%"}, Case{0, 0, "You cleared 0%"}}) {
    // One counter serves all the cases, so this call must also clear the kills of the case before.
    // Otherwise 1 of 3 would follow 22 earlier kills and show 100%.
    counter.SetMaxAmount(c.max);
    for (int i = 0; i < c.kills; ++i) counter.AddProgress();
    EXPECT_EQ(counter.GetProgressText(), c.text) << c.max << " " << c.kills;
  }
}

TEST_F(WaveProgressTest, EveryCountChangeSetsTheBarsTargetToTheKilledShare) {
  auto& counter = Create("Counter").AddComponent<WaveProgressCounter>();
  auto& progress = Create("WaveProgress").AddComponent<game::WaveProgress>();
  // A leftover value, so that the drop to zero below can be seen.
  progress._currentWaveProgress = 0.6f;
  counter.SetMaxAmount(4);
  EXPECT_EQ(progress._currentWaveProgress, 0.0f) << "a new wave starts empty";
  counter.AddProgress();
  EXPECT_FLOAT_EQ(progress._currentWaveProgress, 0.25f);
  counter.AddMaxAmount(4);
  EXPECT_FLOAT_EQ(progress._currentWaveProgress, 0.125f) << "a side stream's zombies lower the share";
  // Nine kills in all against a total of 8.
  for (int i = 0; i < 8; ++i) counter.AddProgress();
  EXPECT_FLOAT_EQ(progress._currentWaveProgress, 1.0f) << "capped when more die than were counted";
}

TEST_F(WaveProgressTest, BarFillsAtAQuarterPerSecondAndTheLabelNamesTheWave) {
  platform::GameObject& object = Create("WaveProgress");
  auto& bar = Create("Bar").AddComponent<platform::Image>();
  auto& label = Create("Label").AddComponent<platform::Text>();
  game::WaveProgress* progress = nullptr;
  {
    // The scope holds back the component's waking until its image and text are set.
    platform::Scene::BuildScope scope(scene());
    progress = &object.AddComponent<game::WaveProgress>();
    progress->waveProgressImage = &bar;
    progress->waveText = &label;
  }
  bar.SetFillAmount(0.3f);
  game::WaveManager::OnWaveStart.Raise();
  EXPECT_EQ(label.text(), "Map 1 \u00B7 Wave 1");
  EXPECT_FLOAT_EQ(bar.fillAmount(), 0.0f);

  progress->SetFillImageSmooth(1.0f);
  Frames(1);
  EXPECT_NEAR(bar.fillAmount(), 0.25f / 60.0f, 1e-6f);
  // 239 frames so far, at 1/240 each, leave the bar one step short of full.
  Frames(238);
  EXPECT_LT(bar.fillAmount(), 1.0f);
  Frames(1);  // four seconds, give or take float rounding of the steps
  EXPECT_NEAR(bar.fillAmount(), 1.0f, 1e-5f);
  Frames(1);
  EXPECT_EQ(bar.fillAmount(), 1.0f);  // the last short step lands exactly
  Frames(1);
  EXPECT_FALSE(progress->isLerping);
}

TEST_F(WaveProgressTest, TimerRunsFromWaveStartToWaveEndInWholeSeconds) {
  auto& text = Create("TimerText").AddComponent<platform::Text>();
  platform::GameObject& object = Create("Timer");
  game::WaveTimer* timer = nullptr;
  {
    platform::Scene::BuildScope scope(scene());
    timer = &object.AddComponent<game::WaveTimer>();
    timer->timerText = &text;
  }
  Frames(10);
  EXPECT_EQ(text.text(), "");
  game::WaveManager::OnWaveStart.Raise();
  // 90 frames are 1.5 s, and the 40 after them make about 2.17 s; the clock drops the fraction.
  Frames(90);
  EXPECT_EQ(text.text(), "0:01");
  Frames(40);
  EXPECT_EQ(text.text(), "0:02");
  game::WaveManager::OnWaveEnd.Raise();
  // Another 1.5 s would bring a running clock to 0:03, so an unchanged text shows that it stopped.
  Frames(90);
  EXPECT_EQ(text.text(), "0:02");
  EXPECT_FALSE(timer->time);
  // The next wave starts from nought again.
  game::WaveManager::OnWaveStart.Raise();
  Frames(1);
  EXPECT_EQ(text.text(), "0:00");
}

TEST(WaveTimerFormatTest, ShowsTheWholeSecondsBegunAsMinutesAndSeconds) {
  const struct {
    float seconds;
    const char* shown;
  } cases[] = {{0.0f, "0:00"},    {0.99f, "0:00"},    {1.0f, "0:01"},
               {59.9f, "0:59"},   {60.0f, "1:00"},    {65.5f, "1:05"},
               {-3.0f, "0:00"},   {std::nanf(""), "0:00"}, {1e12f, "999:59"}};
  for (const auto& c : cases) {
    EXPECT_STREQ(game::WaveTimer::Format(c.seconds).data(), c.shown) << c.seconds;
  }
}

TEST_F(WaveProgressTest, WaveIconsTakeTheirWonOrFailedColour) {
  auto& image = Create("Icon").AddComponent<platform::Image>();
  auto& icon = Create("Counter").AddComponent<game::WaveCounter>();
  icon.image = &image;
  icon.PlayAnimation();
  EXPECT_EQ(image.color, icon.clearedColor);
  icon.WaveFail();
  EXPECT_EQ(image.color, icon.failColor);
}

}  // namespace

namespace {

using game::Robot;

// The first wave of the first level, four zombies, on the real scene; each
// zombie is shot down a few seconds after it appears.
using WaveBarTest = testing_support::GameSceneFixture;

TEST_F(WaveBarTest, TheBarRisesWithEveryKillAndIsFullWhenTheWaveIsWon) {
  std::vector<Robot*> zombies;
  // The handler holds a reference to the local list, so it must not outlive this test's body.
  platform::EventToken spawned =
      game::EnemyRobotSpawner::OnZombieSpawned.Subscribe([&zombies](Robot* zombie) { zombies.push_back(zombie); });
  game::WaveManager::Instance->StartWave();
  // Found while the play screen shows; it is hidden with the screen later.
  const platform::Image& bar = *Object("Wave Bar Fill").GetComponent<platform::Image>();
  const WaveProgressCounter& counter = *WaveProgressCounter::Instance;

  std::size_t killed = 0;
  float lastFill = 0.0f;
  std::vector<float> fillAtKill;
  // At most 90 seconds of play, so a wave that never ends fails the test instead of hanging it.
  for (int frame = 0; frame < 90 * 60 && !gm().gameOver; ++frame) {
    Frames(1);
    const float fill = bar.fillAmount();
    EXPECT_GE(fill, lastFill) << "frame " << frame;
    lastFill = fill;
    // One zombie a frame at most, in order of spawning. The fill is read before the blow, so entry
    // i reflects i earlier kills: 0, 0.25, 0.5, 0.75. The bar needs a second to climb each
    // quarter, so the kills must lie at least that far apart.
    if (killed < zombies.size() && zombies[killed]->transform().position().z < 20.0f) {
      fillAtKill.push_back(fill);
      zombies[killed]->TakeDamage(1e6f, zombies[killed]->transform().position());
      ++killed;
    }
  }
  // Done ahead of the ASSERT lines, since a failing one returns at once and would leave the
  // handler pointing at a destroyed list.
  game::EnemyRobotSpawner::OnZombieSpawned.Unsubscribe(spawned);

  ASSERT_TRUE(gm().gameOver);
  EXPECT_EQ(gm().currentPageState, game::GameManager::PageState::Play);
  ASSERT_EQ(killed, 4u);
  EXPECT_EQ(counter.maxAmount, 4);
  // Each kill finds the bar where the kills before it put it: a quarter each.
  for (std::size_t i = 0; i < fillAtKill.size(); ++i) EXPECT_NEAR(fillAtKill[i], 0.25f * i, 1e-4f) << i;
  EXPECT_FLOAT_EQ(bar.fillAmount(), 1.0f) << "full as the wave is won, on the play screen still";
  EXPECT_EQ(counter.GetProgressText(), "You cleared 100%");
}

}  // namespace
