/*
 * Exercises the managers behind rewarded videos without the game's scene: when the ads start, what
 * a view pays, how a failed show is retried and what goes to analytics. Build creates both
 * managers and the facade on one object, Playing loads and opens a video, and the test then raises
 * the provider events that end it. Payments are collected in a list through OnRewardedAdShown.
 * Consent and sent analytics are static state, so the fixture resets the first after each test and
 * clears the second before it.
 */
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "game/services/AdsManager.h"
#include "game/services/Corvane.h"
#include "game/services/RewardedManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/services/AnalyticsService.h"
#include "support/ScriptedRewardedVideos.h"
#include "support/WorldFixture.h"

namespace {

using game::AdsManager;
using game::RewardedManager;
using Reward = RewardedManager::RewardType;
using testing_support::ScriptedRewardedVideos;
using testing_support::SettledConsent;

// The managers alone on a headless world, over the scripted provider.
class RewardedManagerTest : public testing_support::WorldFixture {
 protected:
  RewardedManagerTest() {
    // Volume is part of what the tests follow, and the null device lets the audio system run
    // without sound hardware.
    world.AddSystem<platform::AudioSystem>(std::make_unique<platform::NullAudioDevice>());
    platform::AnalyticsService::ClearSent();
    shown = RewardedManager::OnRewardedAdShown.Listen([this](Reward reward) { paid.push_back(reward); });
  }
  ~RewardedManagerTest() override { platform::Consent::Reset(); }

  void Build() {
    platform::Scene::BuildScope scope(scene());
    platform::GameObject& object = Create("AdsManager");
    manager = &object.AddComponent<RewardedManager>();
    ads = &object.AddComponent<AdsManager>();
    ads->rewardedManager = manager;
    object.AddComponent<game::Corvane>();
  }
  // Started, a video loaded, one asked for and playing.
  void Playing(Reward reward = Reward::CollectDoubleCoins) {
    // A video has to be loaded before each view: ShowRewarded does not reach the provider when
    // none is.
    videos.FinishLoad(true);
    manager->ShowRewarded(reward);
    ASSERT_TRUE(videos.playing());
  }
  int Businesses(const char* itemType) const {
    int count = 0;
    for (const platform::AnalyticsEvent& event : platform::AnalyticsService::Sent()) {
      // The conditional binds last, so an event adds 1 only if it is a business event and its
      // second field is the wanted item type.
      count += event.kind == platform::AnalyticsEvent::Kind::Business && event.second == itemType ? 1 : 0;
    }
    return count;
  }

  ScriptedRewardedVideos videos;
  RewardedManager* manager = nullptr;
  AdsManager* ads = nullptr;
  std::vector<Reward> paid;
  platform::Subscription shown;
};

TEST_F(RewardedManagerTest, TheAdsStartOnlyOnceTheAnswerIsSettledAndOnlyOnce) {
  for (const bool granted : {true, false}) {
    SCOPED_TRACE(granted ? "granted" : "refused");
    // Drops the previous round's answer. With it still settled, Build would start the ads at once
    // and the check for 0 starts would fail.
    platform::Consent::Reset();
    Build();
    EXPECT_EQ(videos.starts, 0);
    platform::Consent::Settle(granted);
    EXPECT_EQ(videos.starts, 1);
    // A refusal starts the ads too; the provider is simply told which answer was given.
    EXPECT_EQ(videos.consent, granted ? platform::ConsentStatus::Granted : platform::ConsentStatus::Refused);
    EXPECT_TRUE(ads->isInitialized);
    ads->Init();
    // The opposite answer comes too late to matter: the provider keeps its single start.
    platform::Consent::Settle(!granted);
    EXPECT_EQ(videos.starts, 1);
    scene().DestroyAll();
    // The scripted provider outlives the scene, so its count has to be cleared by hand for the
    // next round.
    videos.starts = 0;
  }
}

TEST_F(RewardedManagerTest, ACompletedViewPaysItsRewardOnceAndForgetsItAFrameLater) {
  SettledConsent consent;
  Build();
  // Init twice, and a provider that reports its start twice: still one
  // handler per event, so one payment per view.
  manager->Init();
  videos.OnInitialized.Raise();
  Playing();
  videos.Complete(5);
  EXPECT_EQ(paid, std::vector<Reward>{Reward::CollectDoubleCoins});
  // A stray second reward for the same view pays nothing.
  videos.OnRewarded.Raise(platform::RewardedPlacement{"Placement", "Coins", 5});
  EXPECT_EQ(paid.size(), 1u);
  // The type is still set in the frame of the payment, so the stray reward above was not turned
  // away because the type was None. The extra frame below is what clears it.
  EXPECT_EQ(manager->currentRewardType, Reward::CollectDoubleCoins);
  Frames(1);
  EXPECT_EQ(manager->currentRewardType, Reward::None);
  ASSERT_EQ(Businesses("Currency"), 1);
  // The 5 is the amount passed to Complete, carried through to the event. The stray reward carried
  // 5 as well but added no second event.
  EXPECT_EQ(platform::AnalyticsService::Sent().back().score, 5);
}

TEST_F(RewardedManagerTest, TheFacadeRaisesTheRewardAgain) {
  SettledConsent consent;
  Build();
  std::vector<Reward> relayed;
  platform::Subscription relay = game::Corvane::OnRewardedAdShown.Listen([&](Reward r) { relayed.push_back(r); });
  // Uses a reward other than Playing's default, so that a relay which ignored its argument would
  // be noticed.
  Playing(Reward::DoubleIncome);
  videos.Complete();
  EXPECT_EQ(relayed, std::vector<Reward>{Reward::DoubleIncome});
}

TEST_F(RewardedManagerTest, SkippedOrBrokenViewsPayNothingAndGiveBackTimeAndVolume) {
  SettledConsent consent;
  Build();
  // The values differ from row to row so that what comes back must be what was in force before. A
  // game that was paused and muted has to stay at 0 and 0, and 0.4 must not turn into full volume.
  const struct {
    const char* name;
    bool skip;
    float scale;
    float volume;
  } cases[] = {
      {"skipped", true, 1.0f, 1.0f},
      {"skipped while paused and muted", true, 0.0f, 0.0f},
      {"broken off at double speed", false, 2.0f, 0.4f},
      {"broken off while muted", false, 1.0f, 0.0f},
  };
  int closed = 0;
  int failed = 0;
  platform::Subscription closes = RewardedManager::OnRewardedAdClosed.Listen([&](Reward) { ++closed; });
  platform::Subscription failures = RewardedManager::OnRewardedAdFailed.Listen([&](Reward) { ++failed; });
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    platform::Time::SetTimeScale(c.scale);
    platform::AudioListener::SetVolume(c.volume);
    Playing();
    EXPECT_TRUE(manager->videoOpen());
    EXPECT_FLOAT_EQ(platform::Time::timeScale(), 0.0f);
    EXPECT_FLOAT_EQ(platform::AudioListener::volume(), 0.0f);
    if (c.skip) {
      videos.Skip();
    } else {
      videos.FailMidShow();
    }
    EXPECT_FALSE(manager->videoOpen());
    EXPECT_FLOAT_EQ(platform::Time::timeScale(), c.scale);
    EXPECT_FLOAT_EQ(platform::AudioListener::volume(), c.volume);
    Seconds(5.0f);
  }
  EXPECT_TRUE(paid.empty());
  EXPECT_EQ(Businesses("Currency"), 0);
  // Two rows skip and two break off. Each ending raises only its own event: a skip is not a
  // failure, and a broken view does not also report a close.
  EXPECT_EQ(closed, 2);
  EXPECT_EQ(failed, 2);
}

TEST_F(RewardedManagerTest, AFailedShowReloadsOnceAfterASecondOfRealTime) {
  SettledConsent consent;
  Build();
  // The game's time stands still: the reload must not wait on it.
  platform::Time::SetTimeScale(0.0f);
  manager->ShowRewarded(Reward::CollectDoubleCoins);  // nothing loaded: not even asked
  EXPECT_EQ(videos.shows, 0);
  // The request is remembered even though no video was there to show.
  EXPECT_EQ(manager->currentRewardType, Reward::CollectDoubleCoins);
  Playing();
  // The failure gives back the scale of 0 set above, so the waits below pass while game time is
  // still stopped.
  videos.FailMidShow();
  // Two quick failures make one reload.
  videos.OnShowFailed.Raise("again");
  EXPECT_TRUE(manager->isTrying);
  // The two waits straddle the delay: nothing is loaded 0.05 seconds before it ends, and exactly
  // one load has happened 0.05 seconds after.
  Seconds(RewardedManager::kReloadDelay - 0.05f);
  EXPECT_EQ(videos.loads, 0);
  Seconds(0.1f);
  EXPECT_EQ(videos.loads, 1);
  // A failure during the hold is dropped and not queued, which is why the count is still 1 when
  // the hold ends. A failure after that begins a new wait and leads to the second load.
  videos.OnShowFailed.Raise("within the hold");
  Seconds(RewardedManager::kRetryHold);
  EXPECT_FALSE(manager->isTrying);
  EXPECT_EQ(videos.loads, 1);
  videos.OnShowFailed.Raise("after the hold");
  Seconds(RewardedManager::kReloadDelay + 0.05f);
  EXPECT_EQ(videos.loads, 2);
}

TEST_F(RewardedManagerTest, ImpressionRevenueIsReportedInWholeCents) {
  // In binary floating point 0.29 * 100 comes out just under 29 and 0.57 * 100 just under 57, so
  // cutting off the fraction would lose a cent. Negative amounts and NaN give 0, and 1e12 dollars
  // exceed the 32-bit range and stop at its maximum.
  const struct {
    double dollars;
    std::int32_t cents;
  } cases[] = {
      {0.29, 29},
      {0.57, 57},
      {0.0123, 1},
      {2.5, 250},
      {0.0, 0},
      {-1.0, 0},
      {std::numeric_limits<double>::quiet_NaN(), 0},
      {1e12, std::numeric_limits<std::int32_t>::max()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dollars);
    EXPECT_EQ(AdsManager::ImpressionCents(c.dollars), c.cents);
  }
}

TEST_F(RewardedManagerTest, OnlyAnImpressionWithANetworkAndARevenueIsReported) {
  // No answer is settled here, so impressions have to be reported even before the ads have
  // started.
  Build();
  videos.Impression("Network", 0.29);
  videos.Impression("Network", std::nullopt);
  videos.Impression("", 1.0);
  // Of the three, only the first has both a network and a revenue: 0.29 dollars become a score of
  // 29.
  ASSERT_EQ(Businesses("AdImpression"), 1);
  EXPECT_EQ(platform::AnalyticsService::Sent().back().first, "USD");
  EXPECT_EQ(platform::AnalyticsService::Sent().back().score, 29);
}

TEST_F(RewardedManagerTest, ASecondCopyRemovesItselfAndTheFirstInstallTimeIsWrittenOnce) {
  Build();
  // The fallback of -1 shows whether the first Build wrote the key at all.
  const float first = store.GetFloat("firstInstallTime", -1.0f);
  EXPECT_GE(first, 0.0f);
  // The second Build overwrites the fixture's pointers with the copies that are about to be
  // removed, so the originals are kept here for comparison.
  RewardedManager* kept = manager;
  AdsManager* keptAds = ads;
  // Lets time pass, so that a second write could show up as a different value.
  Seconds(1.0f);
  Build();
  Frames(1);
  EXPECT_EQ(RewardedManager::Instance, kept);
  EXPECT_EQ(AdsManager::Instance, keptAds);
  EXPECT_FLOAT_EQ(store.GetFloat("firstInstallTime", -1.0f), first);
}

}  // namespace
