#include "game/waves/WaveCounter.h"
#include "game/waves/WaveManager.h"
#include "game/waves/WaveProgress.h"
#include "game/waves/WaveProgressCounter.h"
#include "game/waves/WaveTimer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/WorldFixture.h"

namespace {

using game::WaveProgressCounter;

class WaveProgressTest : public testing_support::WorldFixture {};

TEST_F(WaveProgressTest, CounterFollowsTheMainSequenceAndEachSideStreamPass) {
  auto& counter = Create().AddComponent<WaveProgressCounter>();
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
  for (const Case c : {Case{12, 9, "You cleared 75%"}, Case{12, 13, "You cleared 100%"}, Case{3, 1, "You cleared 33%"},
                       Case{8, 1, "You cleared 13%"}, Case{0, 0, "You cleared 0%"}}) {
    counter.SetMaxAmount(c.max);
    for (int i = 0; i < c.kills; ++i) counter.AddProgress();
    EXPECT_EQ(counter.GetProgressText(), c.text) << c.max << " " << c.kills;
  }
}

TEST_F(WaveProgressTest, BarFillsAtAQuarterPerSecondAndTheLabelNamesTheWave) {
  platform::GameObject& object = Create("WaveProgress");
  auto& bar = Create("Bar").AddComponent<platform::Image>();
  auto& label = Create("Label").AddComponent<platform::Text>();
  game::WaveProgress* progress = nullptr;
  {
    platform::Scene::BuildScope scope(scene());
    progress = &object.AddComponent<game::WaveProgress>();
    progress->waveProgressImage = &bar;
    progress->waveText = &label;
  }
  bar.SetFillAmount(0.3f);
  game::WaveManager::OnWaveStart.Raise();
  EXPECT_EQ(label.text(), "Wave: 1");
  EXPECT_FLOAT_EQ(bar.fillAmount(), 0.0f);

  progress->SetFillImageSmooth(1.0f);
  Frames(1);
  EXPECT_NEAR(bar.fillAmount(), 0.25f / 60.0f, 1e-6f);
  Frames(238);
  EXPECT_LT(bar.fillAmount(), 1.0f);
  Frames(1);  // four seconds, give or take float rounding of the steps
  EXPECT_NEAR(bar.fillAmount(), 1.0f, 1e-5f);
  Frames(1);
  EXPECT_EQ(bar.fillAmount(), 1.0f);  // the last short step lands exactly
  Frames(1);
  EXPECT_FALSE(progress->isLerping);
}

TEST_F(WaveProgressTest, TimerRunsFromWaveStartToWaveEndWithTwoDecimals) {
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
  Frames(90);
  EXPECT_EQ(text.text(), "1.50");
  game::WaveManager::OnWaveEnd.Raise();
  Frames(30);
  EXPECT_EQ(text.text(), "1.50");
  EXPECT_FALSE(timer->time);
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
