/*
 * Checks how the time between a pause or quit and the return is stored, measured and announced,
 * and how the popup pays out waiting income. The fixture replaces the clock with a value that
 * tests assign, counts flushes of the settings store and records what OnUserReturned announces.
 * The usual path is to let the first second pass, pause, move the clock, resume and inspect the
 * recorded announcement. The waiting income is static and outlives a scene, so it is zeroed before
 * and after each test.
 */
#include <chrono>
#include <cstdint>
#include <vector>

#include "game/economy/CoinsCounter.h"
#include "game/economy/OfflineEarnings.h"
#include "platform/core/Transform.h"
#include "platform/ui/Text.h"
#include "support/CountingSettingsStore.h"
#include "support/WorldFixture.h"

namespace {

using game::IsoUtcTime;
using game::OfflineEarnings;
using namespace std::chrono;

struct Returned {
  OfflineEarnings::TimeSpan away;
  bool showMenu;
};

class OfflineEarningsTest : public testing_support::WorldFixture {
 protected:
  OfflineEarningsTest() {
    OfflineEarnings::TotalIncome = 0.0f;
    platform::Scene::BuildScope scope(scene());
    popup = &Create("Popup");
    panel = &Create("Panel");
    // The panel is a child of the popup, so the closing animation can shrink the panel while the
    // popup object itself decides whether anything is visible.
    panel->transform().SetParent(&popup->transform());
    offline = &Create("OfflineEarnings").AddComponent<OfflineEarnings>();
    offline->earningsCanvas = popup;
    offline->scaleDownImage = &panel->transform();
    offline->earningsText = &Create("Amount").AddComponent<platform::Text>();
    offline->showMenuAfterSeconds = 60.0f;
    // The lambda reads now at the moment of the call, so a test moves the clock just by assigning
    // the member.
    offline->utcNow = [this] { return now; };
  }
  ~OfflineEarningsTest() override { OfflineEarnings::TotalIncome = 0.0f; }

  static IsoUtcTime::Moment Utc(int hh, int mm, int ss) {
    // Casting the day to Ticks first keeps the sum in that unit, so the sub-second part added by
    // the quit test is not lost. One tick is 100 ns: 1234567 of them are stored as .1234567.
    return time_point_cast<IsoUtcTime::Ticks>(sys_days{year{2024} / 5 / 1}) + hours{hh} + minutes{mm} + seconds{ss};
  }
  std::string Stored() { return counting.GetString(OfflineEarnings::kLastQuitTimeKey); }

  testing_support::CountingSettingsStore counting;
  IsoUtcTime::Moment now = Utc(10, 0, 0);
  platform::GameObject* popup = nullptr;
  platform::GameObject* panel = nullptr;
  OfflineEarnings* offline = nullptr;
  std::vector<Returned> returned;
  // Declared after returned, so it is destroyed before the vector its callback writes to. As a
  // member initialiser it also runs before the constructor body, so it is listening before the
  // component exists.
  platform::Subscription listening =
      OfflineEarnings::OnUserReturned.Listen([this](OfflineEarnings::TimeSpan away, bool show) {
        returned.push_back({away, show});
      });
};

TEST_F(OfflineEarningsTest, PauseStoresTheMomentAndResumeAnnouncesTheTimeAway) {
  // Pauses in the first second are ignored, so the test has to get past it before pausing.
  Seconds(1.5f);
  world.SetPaused(true);
  EXPECT_EQ(Stored(), "2024-05-01T10:00:00.0000000Z");
  EXPECT_EQ(counting.saves, 1);
  now = Utc(10, 30, 0);
  world.SetPaused(false);
  ASSERT_EQ(returned.size(), 1u);
  EXPECT_EQ(returned[0].away, minutes{30});
  EXPECT_TRUE(returned[0].showMenu);
}

TEST_F(OfflineEarningsTest, TheTimeAwayIsCappedAndNeverNegative) {
  // With the clock at 10:00:00, 09:59:30 gives 30 s, below the 60 s needed for the menu. 05:00:00
  // gives five hours, cut to two. 11:00:00 would give minus one hour and counts as zero, as do an
  // unreadable and an absent time.
  const struct {
    const char* stored;  // nullptr: no key
    OfflineEarnings::TimeSpan away;
    bool showMenu;
  } cases[] = {
      {"2024-05-01T09:59:30.0000000Z", seconds{30}, false},
      {"2024-05-01T05:00:00.0000000Z", hours{2}, true},
      // The clock was set back since the pause.
      {"2024-05-01T11:00:00.0000000Z", OfflineEarnings::TimeSpan::zero(), false},
      {"yesterday", OfflineEarnings::TimeSpan::zero(), false},
      {nullptr, OfflineEarnings::TimeSpan::zero(), false},
  };
  Seconds(1.5f);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored ? c.stored : "absent");
    if (c.stored) {
      counting.SetString(OfflineEarnings::kLastQuitTimeKey, c.stored);
    } else {
      counting.DeleteKey(OfflineEarnings::kLastQuitTimeKey);
    }
    returned.clear();
    // Calls the handler directly with "resumed"; a real pause first would overwrite the stored
    // time under test.
    offline->OnApplicationPause(false);
    // The return is announced exactly once even when there is no time to count, so listeners can
    // rely on the event and must look at the duration.
    ASSERT_EQ(returned.size(), 1u);
    EXPECT_EQ(returned[0].away, c.away);
    EXPECT_EQ(returned[0].showMenu, c.showMenu);
  }
  EXPECT_TRUE(log.Contains(platform::LogLevel::Warning,
                           "Stored LastQuitTime \"yesterday\" is not a time; counting no time away"));
}

TEST_F(OfflineEarningsTest, PausesInTheFirstSecondAreIgnoredButQuitAlwaysStores) {
  world.SetPaused(true);
  world.SetPaused(false);
  EXPECT_FALSE(counting.HasKey(OfflineEarnings::kLastQuitTimeKey));
  EXPECT_TRUE(returned.empty());
  now = Utc(23, 59, 59) + IsoUtcTime::Ticks{1234567};
  world.Quit();
  EXPECT_EQ(Stored(), "2024-05-01T23:59:59.1234567Z");
  // One flush in total: the ignored pause did not touch the store, and the quit wrote even though
  // the first second had not passed.
  EXPECT_EQ(counting.saves, 1);
}

TEST_F(OfflineEarningsTest, ThePopupShowsOnlyAWaitingIncomeAndCollectsItOnce) {
  Frames(1);
  EXPECT_FALSE(popup->activeSelf());
  std::vector<std::int32_t> flights;
  platform::Subscription flight =
      game::CoinsCounter::OnBankingFlight.Listen([&](std::int32_t n, std::int32_t) { flights.push_back(n); });

  OfflineEarnings::AddToTotalIncome(1500.0f);
  EXPECT_TRUE(popup->activeSelf());
  EXPECT_EQ(offline->earningsText->text(), "$1.50k");
  offline->CloseMenu();
  // The second call stands for a double click. The income must be banked once, so only one flight
  // of 50 coins is raised and the total is already zero while the popup is still closing.
  offline->CloseMenu();
  EXPECT_EQ(flights, std::vector<std::int32_t>{50});
  EXPECT_FLOAT_EQ(OfflineEarnings::TotalIncome, 0.0f);
  // Eight frames at 60 a second are about 0.13 s, in the middle of the shrink: the panel is
  // smaller but the popup is still active. The further 0.25 s finishes it.
  Frames(8);
  EXPECT_TRUE(popup->activeSelf());
  EXPECT_LT(panel->transform().localScale().x, 1.0f);
  Seconds(0.25f);
  EXPECT_FALSE(popup->activeSelf());
  // Must be false again after the popup has closed, so that the next income can be collected.
  EXPECT_FALSE(offline->clicked);
}

}  // namespace
