/*
 * Checks that consent starts unsettled, lets data out only after a yes, and announces an answer
 * only when it differs from the one already held.
 */
#include "platform/services/Consent.h"

#include <gtest/gtest.h>

namespace {

using platform::Consent;
using platform::ConsentStatus;

class ConsentTest : public ::testing::Test {
 protected:
  ConsentTest() { Consent::Reset(); }
  ~ConsentTest() override {
    Consent::Reset();
    // Subscribers belong to the process, not the test, and the handler below refers to a local
    // vector.
    Consent::OnChanged.Clear();
  }
};

TEST_F(ConsentTest, NothingMaySendUntilThePlayerAgrees) {
  EXPECT_FALSE(Consent::Settled());
  EXPECT_FALSE(Consent::MaySend());
  Consent::Settle(false);
  EXPECT_TRUE(Consent::Settled());
  EXPECT_FALSE(Consent::MaySend());
  Consent::Settle(true);
  EXPECT_TRUE(Consent::MaySend());
}

TEST_F(ConsentTest, ChangeIsAnnouncedOncePerNewAnswer) {
  std::vector<ConsentStatus> seen;
  auto token = Consent::OnChanged.Subscribe([&](ConsentStatus status) { seen.push_back(status); });
  Consent::Settle(true);
  // Repeating the same yes is silent, so three calls give two announcements.
  Consent::Settle(true);
  Consent::Settle(false);
  EXPECT_EQ(seen, (std::vector<ConsentStatus>{ConsentStatus::Granted, ConsentStatus::Refused}));
  Consent::OnChanged.Unsubscribe(token);
}

}  // namespace
