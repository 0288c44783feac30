/*
 * Checks that game reports raised on GameReports reach AnalyticsService through a single
 * AnalyticsReports listener. Ensure attaches the listener, a frame runs, a report is raised, and
 * Sent reads back what the service recorded.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/core/GameReports.h"
#include "game/services/AnalyticsReports.h"
#include "platform/core/GameObject.h"
#include "platform/services/AnalyticsService.h"
#include "support/WorldFixture.h"

namespace {

using platform::AnalyticsEvent;

class AnalyticsReportsTest : public testing_support::WorldFixture {
 protected:
  // The service's record is static and outlives a test, so it is emptied before each one.
  AnalyticsReportsTest() { platform::AnalyticsService::ClearSent(); }

  // Keeps the first field of the events of one kind, in the order sent.
  static std::vector<std::string> Sent(AnalyticsEvent::Kind kind) {
    std::vector<std::string> firsts;
    for (const AnalyticsEvent& event : platform::AnalyticsService::Sent()) {
      if (event.kind == kind) firsts.push_back(event.first);
    }
    return firsts;
  }
};

// Both the bases' and the battle's builders ask for a listener; a report
// still goes out once.
TEST_F(AnalyticsReportsTest, TwoBuildersAskingGiveOneListener) {
  game::AnalyticsReports::Ensure(Create("Bases"));
  game::AnalyticsReports::Ensure(Create("Combat"));
  Frames(1);
  game::GameReports::OnCustomEvent.Raise("UnlockBase: 1");
  // The design event carries the raised text with ":0" added. Two listeners would give two entries
  // and fail the comparison.
  EXPECT_EQ(Sent(AnalyticsEvent::Kind::Design), std::vector<std::string>{"UnlockBase: 1:0"});
}

TEST_F(AnalyticsReportsTest, NothingIsReportedWithoutAListener) {
  game::GameReports::OnCustomEvent.Raise("UnlockBase: 1");
  game::GameReports::OnWaveStart.Raise("0", 0);
  EXPECT_TRUE(platform::AnalyticsService::Sent().empty());
}

// A listener gone with its scene is replaced by the next scene's builders.
TEST_F(AnalyticsReportsTest, TheNextSceneGetsItsOwnListener) {
  platform::GameObject& first = Create("Bases");
  game::AnalyticsReports::Ensure(first);
  Frames(1);
  scene().DestroyImmediate(first);
  // The instance must be empty once its object is destroyed, or the next Ensure could take the
  // dead listener for a live one.
  EXPECT_FALSE(game::AnalyticsReports::Instance);
  game::AnalyticsReports::Ensure(Create("Bases"));
  Frames(1);
  game::GameReports::OnWaveStart.Raise("3", 1);
  EXPECT_EQ(Sent(AnalyticsEvent::Kind::Progression), std::vector<std::string>{"3"});
}

}  // namespace
