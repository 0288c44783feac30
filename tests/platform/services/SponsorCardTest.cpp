/*
 * Plays a sponsor card through its life: started, shown, counted down or skipped, closed. The
 * fixture builds the card inside a build scope and writes its events into one list, so tests
 * compare their order across kinds as well as their number. Initialize has to come before Show, or
 * the show fails.
 */
#include <string>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/services/SponsorCard.h"
#include "platform/ui/Text.h"
#include "support/WorldFixture.h"

namespace {

using platform::SponsorCard;

class SponsorCardTest : public testing_support::WorldFixture {
 protected:
  SponsorCardTest() {
    {
      // As a builder makes it: every field set before it wakes.
      platform::Scene::BuildScope scope(scene());
      platform::GameObject& object = Create("Sponsor");
      platform::GameObject& page = Create("Page");
      page.transform().SetParent(&object.transform());
      text = &page.AddComponent<platform::Text>();
      card = &object.AddComponent<SponsorCard>();
      card->card = &page;
      card->countdownText = text;
      card->countdownSeconds = 3.0f;
    }
    // The subscriptions are kept in the fixture so that listening lasts for the whole test.
    subscriptions.push_back(card->OnOpened.Listen([this] { events.push_back("opened"); }));
    subscriptions.push_back(card->OnClosed.Listen([this] { events.push_back("closed"); }));
    subscriptions.push_back(card->OnRewarded.Listen([this](const platform::RewardedPlacement& placement) {
      events.push_back("rewarded " + placement.name);
    }));
    subscriptions.push_back(card->OnShowFailed.Listen([this](const std::string&) { events.push_back("failed"); }));
  }

  platform::Text* text = nullptr;
  SponsorCard* card = nullptr;
  std::vector<std::string> events;
  std::vector<platform::Subscription> subscriptions;
};

TEST_F(SponsorCardTest, ItIsTheProviderAndHasACardOnlyOnceStarted) {
  // Creating the card was enough to make it the current provider, but it has nothing to offer
  // until Initialize.
  EXPECT_EQ(&platform::RewardedVideoProvider::Current(), card);
  EXPECT_FALSE(card->IsAvailable());
  card->Show();
  EXPECT_EQ(events, std::vector<std::string>{"failed"});
  card->Initialize("key", platform::ConsentStatus::Refused);
  EXPECT_TRUE(card->IsAvailable());
  EXPECT_EQ(card->consent(), platform::ConsentStatus::Refused);
}

TEST_F(SponsorCardTest, WatchedToTheEndInRealTimeItPaysOnceAndIsReadyAgain) {
  card->Initialize("key", platform::ConsentStatus::Granted);
  // A playing video freezes the game; the countdown must not freeze with it.
  platform::Time::SetTimeScale(0.0f);
  card->Show();
  EXPECT_TRUE(card->card->activeSelf());
  EXPECT_FALSE(card->IsAvailable());
  EXPECT_EQ(text->text(), "Reward in 3 s");
  // Leaves 1.5 of the 3 seconds, and the text rounds up to 2.
  Seconds(1.5f);
  EXPECT_EQ(text->text(), "Reward in 2 s");
  // Brings the total to 3.1 seconds, just past the countdown, so the reward comes and then the
  // close.
  Seconds(1.6f);
  EXPECT_EQ(events, (std::vector<std::string>{"opened", "rewarded DefaultRewardedVideo", "closed"}));
  EXPECT_FALSE(card->card->activeSelf());
  EXPECT_TRUE(card->IsAvailable());
}

TEST_F(SponsorCardTest, SkippedItClosesWithoutAReward) {
  card->Initialize("key", platform::ConsentStatus::Granted);
  card->Show();
  Seconds(1.0f);
  card->Skip();
  // The card is already closed, so a second skip must not add another "closed".
  card->Skip();
  // Longer than the whole countdown, so one still running after the skip would show up as a
  // reward.
  Seconds(5.0f);
  EXPECT_EQ(events, (std::vector<std::string>{"opened", "closed"}));
  EXPECT_FALSE(card->card->activeSelf());
}

}  // namespace
