/*
 * Checks when the review page is requested and when the player is stored as having rated. Each
 * test launches the component and usually triggers a request, by level preparations or by
 * ShowRateUs, then runs the clock past kRequestDelaySeconds, because nothing is written before
 * that. The outcome is read from SystemBrowser's record of requested addresses and from
 * hasRatedKey in the store. Settings, record and opener are static state, so the fixture sets them
 * up before each test and clears them afterwards.
 */
#include "game/services/RatingOption.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/core/LevelState.h"
#include "game/economy/SaveKeys.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/ServiceSettings.h"
#include "platform/services/SystemBrowser.h"
#include "support/WorldFixture.h"

namespace {

using game::RatingOption;
using platform::SystemBrowser;

constexpr const char* kReviewUrl = "https://store.example/lanehold/review";

class RatingOptionTest : public testing_support::WorldFixture {
 protected:
  RatingOptionTest() {
    platform::ServiceSettings settings;
    settings.reviewUrl = kReviewUrl;
    platform::ServiceSettings::Install(settings);
    SystemBrowser::ClearRecord();
    // With no opener installed a request still lands in the record and counts as opened: the first
    // test ends with hasRatedKey at 1.
    SystemBrowser::RemoveOpener();
  }
  ~RatingOptionTest() override {
    platform::ServiceSettings::Install({});
    SystemBrowser::ClearRecord();
    SystemBrowser::RemoveOpener();
  }

  void Launch() {
    Create("RatingOption").AddComponent<RatingOption>();
    // One frame is enough for the component to start, or to be gone again if the rated key was
    // already stored.
    Frames(1);
  }
  // One level preparation, then the request's delay.
  void Prepare() {
    game::LevelState::OnPrepareLevel.Raise();
    Seconds(RatingOption::kRequestDelaySeconds + 0.1f);
  }
  bool Rated() const { return store.HasKey(game::SaveKeys::hasRatedKey); }
};

TEST_F(RatingOptionTest, OnlyTheFifthPreparationOfALaunchAsksForAReview) {
  Launch();
  // The loop runs past five to show that the request is not repeated: sizes are 0 for preparations
  // 1 to 4 and 1 for 5 to 7.
  for (int preparation = 1; preparation <= 7; ++preparation) {
    Prepare();
    EXPECT_EQ(SystemBrowser::Requested().size(), preparation < 5 ? 0u : 1u) << "after preparation " << preparation;
  }
  EXPECT_EQ(SystemBrowser::Requested(), std::vector<std::string>{kReviewUrl});
  EXPECT_EQ(store.GetInt(game::SaveKeys::hasRatedKey, 0), 1);
}

TEST_F(RatingOptionTest, OnceRatedTheComponentIsGoneAndTheRateUsEntryDoesNothing) {
  store.SetInt(game::SaveKeys::hasRatedKey, 1);
  Launch();
  EXPECT_EQ(RatingOption::Instance, nullptr);
  EXPECT_EQ(scene().Find("RatingOption"), nullptr);
  RatingOption::ShowRateUs();
  Seconds(2.0f);
  EXPECT_TRUE(SystemBrowser::Requested().empty());
}

// Only a review page really opened counts: otherwise a later launch asks again.
TEST_F(RatingOptionTest, HasRatedIsWrittenOnlyWhenTheReviewPageReallyOpened) {
  const struct {
    const char* name;
    const char* url;
    bool browserOpens;
    bool rated;
  } cases[] = {
      {"Opened", kReviewUrl, true, true},
      {"NoAddressSet", "", true, false},
      {"NotAWebAddress", "file:///etc/passwd", true, false},
      {"TheBrowserRefused", kReviewUrl, false, false},
  };
  Launch();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The first row stores the key, and a stored key stops further requests, so it is deleted
    // before each row. The component launched above serves all the rows.
    store.DeleteKey(game::SaveKeys::hasRatedKey);
    platform::ServiceSettings settings;
    settings.reviewUrl = c.url;
    platform::ServiceSettings::Install(settings);
    SystemBrowser::InstallOpener([&c](const std::string&) { return c.browserOpens; });
    RatingOption::ShowRateUs();
    EXPECT_FALSE(Rated()) << "nothing is written before the request's delay";
    Seconds(RatingOption::kRequestDelaySeconds + 0.1f);
    EXPECT_EQ(Rated(), c.rated);
  }
}

TEST_F(RatingOptionTest, AskingAgainWhileARequestIsOnItsWayOpensThePageOnce) {
  Launch();
  RatingOption::ShowRateUs();
  RatingOption::ShowRateUs();
  Seconds(RatingOption::kRequestDelaySeconds + 0.1f);
  EXPECT_EQ(SystemBrowser::Requested().size(), 1u);
  // The first request is finished by now, so this call is stopped by the stored key and not by a
  // pending request.
  RatingOption::ShowRateUs();
  Seconds(RatingOption::kRequestDelaySeconds + 0.1f);
  EXPECT_EQ(SystemBrowser::Requested().size(), 1u) << "rated: no further request";
}

TEST_F(RatingOptionTest, DismissingThePromptReportsNotRated) {
  Launch();
  // Cleared after the launch so that the count of one covers only what HideMenu sends.
  platform::AnalyticsService::ClearSent();
  RatingOption::Instance->HideMenu();
  ASSERT_EQ(platform::AnalyticsService::Sent().size(), 1u);
  EXPECT_EQ(platform::AnalyticsService::Sent().front().first, "NotRated:0");
}

}  // namespace
