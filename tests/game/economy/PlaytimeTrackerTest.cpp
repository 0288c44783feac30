/*
 * Checks that play time adds up across saves without counting any second twice. The tracker shows
 * the stored total plus the running session, and on a save or quit it writes that sum and restarts
 * the session from zero. The order matters at startup as well, because a save can arrive before
 * the stored total has been read.
 */
#include "game/economy/PlaytimeTracker.h"
#include "game/economy/SaveManager.h"
#include "platform/ui/Text.h"
#include "support/CountingSettingsStore.h"
#include "support/WorldFixture.h"

namespace {

using game::PlaytimeTracker;

class PlaytimeTrackerTest : public testing_support::WorldFixture {
 protected:
  PlaytimeTracker& Build() {
    GameObject& object = Create("Playtime");
    auto& tracker = object.AddComponent<PlaytimeTracker>();
    tracker.playtimeText = &object.AddComponent<platform::Text>();
    return tracker;
  }
  // The fallback of -1 keeps a missing key distinct from a stored total of zero.
  float Stored() { return counting.GetFloat(PlaytimeTracker::kTotalPlaytimeKey, -1.0f); }

  using GameObject = platform::GameObject;
  testing_support::CountingSettingsStore counting;
};

TEST_F(PlaytimeTrackerTest, ShowsHoursMinutesAndSecondsOfTheWholeTotal) {
  const struct {
    float seconds;
    const char* text;
  } cases[] = {{0.0f, "Playtime: 00:00:00"},
               {59.9f, "Playtime: 00:00:59"},
               {3725.0f, "Playtime: 01:02:05"},
               {360000.0f, "Playtime: 100:00:00"},
               {-5.0f, "Playtime: 00:00:00"}};
  for (const auto& c : cases) EXPECT_EQ(PlaytimeTracker::Format(c.seconds), c.text) << c.seconds;
}

TEST_F(PlaytimeTrackerTest, EverySaveFoldsTheSessionIntoTheStoredTotal) {
  counting.SetFloat(PlaytimeTracker::kTotalPlaytimeKey, 3600.0f);
  PlaytimeTracker& tracker = Build();
  Seconds(2.0f);
  EXPECT_EQ(tracker.playtimeText->text(), "Playtime: 01:00:02");
  game::SaveManager::OnSave.Raise();
  EXPECT_NEAR(Stored(), 3602.0f, 0.05f);
  // Without this reset the quit below would add the first two seconds again and store 3605 instead
  // of 3603.
  EXPECT_FLOAT_EQ(tracker.sessionPlaytime, 0.0f);
  EXPECT_EQ(counting.saves, 1);
  Seconds(1.0f);
  world.Quit();
  EXPECT_NEAR(Stored(), 3603.0f, 0.05f);
  EXPECT_EQ(counting.saves, 2);
}

TEST_F(PlaytimeTrackerTest, ASaveBeforeTheFirstFrameKeepsTheStoredTotal) {
  counting.SetFloat(PlaytimeTracker::kTotalPlaytimeKey, 500.0f);
  Build();
  // Enabled and subscribed, not started yet.
  game::SaveManager::OnSave.Raise();
  // Writing the session alone at this point would replace 500 with 0 and lose the player's total.
  EXPECT_FLOAT_EQ(Stored(), 500.0f);
}

}  // namespace
