#include "platform/services/AnalyticsService.h"

#include <string>

#include <gtest/gtest.h>

namespace {

using platform::AnalyticsEvent;
using platform::AnalyticsService;
using platform::ProgressionStatus;

class AnalyticsServiceTest : public ::testing::Test {
 protected:
  AnalyticsServiceTest() { AnalyticsService::ClearSent(); }
  ~AnalyticsServiceTest() override { AnalyticsService::ClearSent(); }
};

// The record reuses its slots, so an event must not keep anything of the one
// that filled its slot before.
TEST_F(AnalyticsServiceTest, AnEventInAReusedSlotCarriesOnlyItsOwnFields) {
  AnalyticsService::Business("USD", 120, "Currency", "RewardedVideo", "Mediation");
  AnalyticsService::ClearSent();
  AnalyticsService::Design("NotRated:0");

  ASSERT_EQ(AnalyticsService::Sent().size(), 1u);
  const AnalyticsEvent& event = AnalyticsService::Sent().front();
  EXPECT_EQ(event.kind, AnalyticsEvent::Kind::Design);
  EXPECT_EQ(event.first, "NotRated:0");
  EXPECT_EQ(event.second, "");
  EXPECT_EQ(event.itemId, "");
  EXPECT_EQ(event.cartType, "");
  EXPECT_EQ(event.score, 0);
  EXPECT_FALSE(event.hasScore);
}

// A long session fills the record; it then keeps the newer half, oldest
// first, and goes on taking events.
TEST_F(AnalyticsServiceTest, AFullRecordKeepsItsNewerHalfInOrder) {
  constexpr int kReported = 4096 + 3;
  for (int i = 0; i < kReported; ++i) {
    AnalyticsService::Progression(ProgressionStatus::Complete, "Level", std::to_string(i), i);
  }

  const auto sent = AnalyticsService::Sent();
  ASSERT_EQ(sent.size(), 2048u + 3u);
  for (std::size_t i = 0; i < sent.size(); ++i) {
    const int expected = 2048 + static_cast<int>(i);
    ASSERT_EQ(sent[i].second, std::to_string(expected)) << i;
    ASSERT_EQ(sent[i].score, expected) << i;
  }
}

}  // namespace
