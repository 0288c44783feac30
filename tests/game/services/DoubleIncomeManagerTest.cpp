/*
 * Runs the timed double income period against a RewardedManager whose EarnDoubleIncome flag it
 * raises and lowers. A period starts by a direct call or by a reward event, swaps the start button
 * for the countdown, and swaps them back when time runs out or the manager's object is switched
 * off.
 */
#include "game/services/DoubleIncomeManager.h"
#include "game/services/Corvane.h"
#include "game/services/RewardedManager.h"
#include "platform/core/Scene.h"
#include "platform/ui/Text.h"
#include "support/WorldFixture.h"

namespace {

using game::DoubleIncomeManager;
using game::RewardedManager;

class DoubleIncomeManagerTest : public testing_support::WorldFixture {
 protected:
  DoubleIncomeManagerTest() {
    // The scope lasts to the end of the constructor, so the manager's references are all set
    // before it closes. The first test then reads "5min" without running a frame.
    platform::Scene::BuildScope scope(scene());
    rewarded = &Create("Rewarded").AddComponent<RewardedManager>();
    button = &Create("Start");
    holder = &Create("Countdown");
    platform::GameObject& object = Create("DoubleIncome");
    manager = &object.AddComponent<DoubleIncomeManager>();
    manager->doubleIncomeButton = button;
    manager->DoubleIncomeTimerHolder = holder;
    manager->amountOfTimeText = &Create("Length").AddComponent<platform::Text>();
    manager->timerText = &Create("Timer").AddComponent<platform::Text>();
  }

  RewardedManager* rewarded = nullptr;
  DoubleIncomeManager* manager = nullptr;
  platform::GameObject* button = nullptr;
  platform::GameObject* holder = nullptr;
};

TEST_F(DoubleIncomeManagerTest, APeriodCountsDownItsLengthWithTheFlagUp) {
  EXPECT_EQ(manager->amountOfTimeText->text(), "5min");
  EXPECT_TRUE(button->activeSelf());
  EXPECT_FALSE(holder->activeSelf());
  manager->StartDoubleIncome();
  EXPECT_TRUE(rewarded->EarnDoubleIncome);
  EXPECT_FALSE(button->activeSelf());
  EXPECT_TRUE(holder->activeSelf());
  Seconds(1.0f);
  EXPECT_EQ(manager->timerText->text(), "4m:59s");
  // 1 + 298 = 299 of the 300 seconds are gone, so one is left and the flag must still be up.
  // Minutes are shown unpadded and seconds with two digits.
  Seconds(298.0f);
  EXPECT_EQ(manager->timerText->text(), "0m:01s");
  EXPECT_TRUE(rewarded->EarnDoubleIncome);
  Seconds(1.0f);
  EXPECT_EQ(manager->timerText->text(), "0m:00s");
  EXPECT_FALSE(rewarded->EarnDoubleIncome);
  EXPECT_TRUE(button->activeSelf());
  EXPECT_FALSE(holder->activeSelf());
}

TEST_F(DoubleIncomeManagerTest, AStartDuringAPeriodIsIgnoredAndANewPeriodIsFullLength) {
  manager->StartDoubleIncome();
  Seconds(100.0f);
  manager->StartDoubleIncome();
  // 300 - 100 = 200: a second start that was obeyed would have put the timer back to 300.
  EXPECT_FLOAT_EQ(manager->doubleIncomeTimer, 200.0f);
  Seconds(200.0f);
  EXPECT_FALSE(manager->running());
  manager->StartDoubleIncome();
  // The timer stood at zero after the first period, so the full length has to be set again at the
  // start.
  EXPECT_FLOAT_EQ(manager->doubleIncomeTimer, DoubleIncomeManager::kDefaultSeconds);
  Seconds(1.0f);
  EXPECT_EQ(manager->timerText->text(), "4m:59s");
  EXPECT_TRUE(rewarded->EarnDoubleIncome);
}

TEST_F(DoubleIncomeManagerTest, AVideoForDoubleIncomeStartsAPeriodAndOtherRewardsDoNot) {
  // The event carries the kind of reward, and the manager has to ignore the kinds that are not its
  // own.
  game::Corvane::OnRewardedAdShown.Raise(RewardedManager::RewardType::CollectDoubleCoins);
  EXPECT_FALSE(manager->running());
  game::Corvane::OnRewardedAdShown.Raise(RewardedManager::RewardType::DoubleIncome);
  EXPECT_TRUE(manager->running());
}

TEST_F(DoubleIncomeManagerTest, ThePeriodEndsWithItsObject) {
  manager->StartDoubleIncome();
  manager->gameObject().SetActive(false);
  // Switching the object off lowers the flag at once, with no frame run in between; otherwise
  // income would stay doubled with no timer left to end it.
  EXPECT_FALSE(rewarded->EarnDoubleIncome);
  manager->gameObject().SetActive(true);
  EXPECT_TRUE(button->activeSelf());
  EXPECT_FALSE(holder->activeSelf());
  manager->StartDoubleIncome();
  EXPECT_TRUE(rewarded->EarnDoubleIncome);
}

}  // namespace
