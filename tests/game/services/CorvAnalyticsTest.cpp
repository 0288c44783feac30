/*
 * Drives the analytics component and its static reporting calls, then reads what reached the
 * analytics service's record of sent events. Play time is tested through stored steps and
 * simulated seconds, the single live copy through a second object, and the other calls through the
 * identifiers and amounts they produce. The record and the social counter are shared by the whole
 * process, so the fixture clears them before each test.
 */
#include "game/services/CorvAnalytics.h"

#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/economy/SaveKeys.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/SocialService.h"
#include "support/WorldFixture.h"

namespace {

using game::CorvAnalytics;
using platform::AnalyticsEvent;
using platform::AnalyticsService;

// Returns only the design events, in the order sent, so business and progression events do not
// disturb the comparisons.
std::vector<std::string> DesignIds() {
  std::vector<std::string> ids;
  for (const AnalyticsEvent& event : AnalyticsService::Sent()) {
    if (event.kind == AnalyticsEvent::Kind::Design) ids.push_back(event.first);
  }
  return ids;
}

class CorvAnalyticsTest : public testing_support::WorldFixture {
 protected:
  CorvAnalyticsTest() {
    AnalyticsService::ClearSent();
    platform::SocialService::Reset();
  }

  CorvAnalytics& Launch() {
    auto& analytics = Create("CorvAnalytics").AddComponent<CorvAnalytics>();
    // The component does its start-up work in this frame, including the first play time report.
    Frames(1);
    return analytics;
  }
};

TEST_F(CorvAnalyticsTest, TheFirstLaunchReportsFortySecondsAtOnceAndEightyAfterFortyOneSeconds) {
  Launch();
  EXPECT_FLOAT_EQ(store.GetFloat(game::SaveKeys::playtimeStepsKey, -1.0f), 40.0f);
  EXPECT_EQ(DesignIds(), std::vector<std::string>{"PlaytimeMoreThan(s):40"});
  Seconds(41.0f);
  EXPECT_FLOAT_EQ(store.GetFloat(game::SaveKeys::playtimeStepsKey, -1.0f), 80.0f);
  EXPECT_EQ(DesignIds(), (std::vector<std::string>{"PlaytimeMoreThan(s):40", "PlaytimeMoreThan(s):80"}));
  // The result is the step reached, the same figure as the stored one and as in the identifier.
  EXPECT_EQ(CorvAnalytics::PlaytimeMinutes(), 80);
}

TEST_F(CorvAnalyticsTest, PlayTimeCarriesOnFromEarlierLaunchesAndIgnoresTheGameSpeed) {
  store.SetFloat(game::SaveKeys::playtimeStepsKey, 120.0f);
  Launch();
  platform::Time::SetTimeScale(2.0f);
  // The launch already moved the step from 120 to 160, so the next report is due after 40 s.
  // Scaled time would have reached 78 s and sent a second one.
  Seconds(39.0f);
  platform::Time::SetTimeScale(1.0f);
  EXPECT_EQ(DesignIds(), std::vector<std::string>{"PlaytimeMoreThan(s):160"}) << "39 s played, however fast";
}

TEST_F(CorvAnalyticsTest, ASecondCopyRemovesItselfAndEachCreationAndResumeReportsAnActivation) {
  CorvAnalytics& first = Launch();
  platform::GameObject& second = Create("Second");
  second.AddComponent<CorvAnalytics>();
  Frames(1);
  EXPECT_EQ(CorvAnalytics::Instance, &first);
  EXPECT_EQ(scene().Find("Second"), nullptr);
  EXPECT_EQ(DesignIds().size(), 1u) << "only the live copy reports play time";
  // The second copy counts too, although it is removed: its creation reports before it goes.
  EXPECT_EQ(platform::SocialService::Activations(), 2);
  world.SetPaused(true);
  EXPECT_EQ(platform::SocialService::Activations(), 2) << "pausing reports nothing";
  world.SetPaused(false);
  EXPECT_EQ(platform::SocialService::Activations(), 3);
}

// Completion and failure wait out the service's first 2 s; starts do not.
TEST_F(CorvAnalyticsTest, NoCompleteOrFailIsSentInTheFirstTwoSecondsAfterLaunch) {
  const auto progressions = [] {
    int count = 0;
    for (const AnalyticsEvent& event : AnalyticsService::Sent()) count += event.kind == AnalyticsEvent::Kind::Progression;
    return count;
  };
  Seconds(1.0f);
  CorvAnalytics::LevelStart("1", 1);
  CorvAnalytics::LevelComplete("1", 1, 1);
  CorvAnalytics::LevelFail("Play again1", 1, 1);
  // Only the start got through. One more second brings the total to 2 s, and both calls are then
  // accepted, giving 1 + 2 = 3.
  EXPECT_EQ(progressions(), 1);
  Seconds(1.0f);
  CorvAnalytics::LevelComplete("1", 1, 1);
  CorvAnalytics::LevelFail("Play again1", 1, 1);
  EXPECT_EQ(progressions(), 3);
}

TEST_F(CorvAnalyticsTest, DesignIdentifiersAreANameAColonAndANumber) {
  CorvAnalytics::CustomEvent("SkipLevel", 3.0f);
  CorvAnalytics::CustomEvent("PlaytimeMoreThan(s)", 120.0f);
  CorvAnalytics::CustomEvent("Level", 2.5f);
  CorvAnalytics::CustomEvent("NotRated");
  // Upgrade values are cut to whole numbers, 2.7 to 2, while CustomEvent above keeps the fraction
  // of 2.5.
  CorvAnalytics::UpgradeEvent("Barricade", 2.7f);
  EXPECT_EQ(DesignIds(), (std::vector<std::string>{"SkipLevel:3", "PlaytimeMoreThan(s):120", "Level:2.5",
                                                   "NotRated:0", "Barricade:2"}));
}

TEST_F(CorvAnalyticsTest, AdRevenueIsReportedInWholeCentsHeldWithinRange) {
  const struct {
    double revenue;
    std::int32_t cents;
  } cases[] = {{1.239, 123}, {0.004, 0}, {1e12, std::numeric_limits<std::int32_t>::max()},
               {std::numeric_limits<double>::quiet_NaN(), 0}};
  for (const auto& c : cases) {
    AnalyticsService::ClearSent();
    CorvAnalytics::RevenueTracking(c.revenue);
    ASSERT_EQ(AnalyticsService::Sent().size(), 1u);
    const AnalyticsEvent& event = AnalyticsService::Sent().front();
    EXPECT_EQ(event.kind, AnalyticsEvent::Kind::Business);
    EXPECT_EQ(event.first, "USD");
    EXPECT_EQ(event.score, c.cents) << c.revenue;
    EXPECT_EQ(event.second, "AdRevenue");
    EXPECT_EQ(event.itemId, "");
    EXPECT_EQ(event.cartType, CorvAnalytics::kRevenueCartType);
  }
}

}  // namespace
