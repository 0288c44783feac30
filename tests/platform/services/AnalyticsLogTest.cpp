/*
 * Checks how reported events become lines on disk and how the privacy answer governs that.
 * AnalyticsService passes events to the installed log, which holds them in memory until Consent is
 * settled: a grant writes them out, a refusal drops them, removes the events file and leaves an
 * opt-out file. Written lines are handed out in batches, and a mark in the same folder records how
 * far they were sent, so a later log on that folder carries on from there.
 */
#include "platform/services/AnalyticsLog.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/services/AnalyticsService.h"
#include "platform/services/Consent.h"
#include "support/TempFolder.h"

namespace {

using platform::AnalyticsEvent;
using platform::AnalyticsLog;
using platform::AnalyticsService;
using platform::Consent;
using platform::ProgressionStatus;

// Binary mode keeps the line ends as written. A missing file reads as an empty string.
std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class AnalyticsLogTest : public ::testing::Test {
 protected:
  AnalyticsLogTest() {
    // Consent and the sent record are shared by the whole process, so each test clears what an
    // earlier one may have left.
    Consent::Reset();
    AnalyticsService::ClearSent();
  }
  ~AnalyticsLogTest() override {
    // The installed log is a local of the test body and is gone by now, so the service must let go
    // of it.
    AnalyticsService::Install(nullptr);
    Consent::Reset();
  }

  std::string Lines() const { return Read(folder() / AnalyticsLog::kFileName); }
  const std::filesystem::path& folder() const { return temp.Path(); }

  testing_support::TempFolder temp;
};

TEST(AnalyticsLineTest, EachKindOfEventIsOneLineWithItsTimeKindIdsAndValues) {
  const auto progression = [](ProgressionStatus status, bool scored) {
    AnalyticsEvent event;
    event.kind = AnalyticsEvent::Kind::Progression;
    event.status = status;
    event.first = "2";
    event.second = "5";
    // The score is set even for the unscored event, so its absence from the start line shows that
    // hasScore decides, not the value.
    event.score = 7;
    event.hasScore = scored;
    event.milliseconds = 2500;
    return event;
  };
  // The kind is left alone because a new event is a design event, and its time is 0.
  AnalyticsEvent design;
  design.first = "UpgradeBase: 2:0";
  AnalyticsEvent business;
  business.kind = AnalyticsEvent::Kind::Business;
  business.first = "USD";
  business.second = "Currency";
  // Business events reuse the general fields: first is the currency, second the item type and
  // score the amount in cents, written without hasScore being set.
  business.score = 125;
  business.itemId = "RewardedVideo";
  business.cartType = "Mediation";
  const struct {
    AnalyticsEvent event;
    const char* line;
  } cases[] = {
      {progression(ProgressionStatus::Start, false),
       R"({"ms":2500,"kind":"progression","status":"start","first":"2","second":"5"})"},
      {progression(ProgressionStatus::Complete, true),
       R"({"ms":2500,"kind":"progression","status":"complete","first":"2","second":"5","score":7})"},
      {progression(ProgressionStatus::Fail, true),
       R"({"ms":2500,"kind":"progression","status":"fail","first":"2","second":"5","score":7})"},
      {design, R"({"ms":0,"kind":"design","id":"UpgradeBase: 2:0"})"},
      {business,
       R"({"ms":0,"kind":"business","currency":"USD","amountCents":125,"itemType":"Currency",)"
       R"("itemId":"RewardedVideo","cartType":"Mediation"})"},
  };
  for (const auto& c : cases) EXPECT_EQ(AnalyticsLog::Line(c.event), c.line);
}

// What the folder holds after a launch's events: "A" before any answer,
// then "B<i>" after the i-th answer.
TEST_F(AnalyticsLogTest, ThePrivacyAnswerDecidesWhatReachesTheDisk) {
  const struct {
    const char* name;
    std::vector<bool> answers;
    const char* ids;  // the events file's ids in order; null: no file
    bool optOut;
  } cases[] = {
      {"UnsettledWritesNothingYet", {}, nullptr, false},
      {"GrantedWritesTheHeldEventsThenTheRest", {true}, "A:0 B0:0 ", false},
      {"RefusedDropsTheHeldEventsAndWritesOnlyTheOptOut", {false}, nullptr, true},
      {"RefusingLaterRemovesWhatWasWritten", {true, false}, nullptr, true},
      {"AGrantAfterARefusalWritesFromThereOnAndRemovesTheOptOut", {false, true}, "B1:0 ", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own folder, since files left by the one before would upset the checks for
    // missing files.
    testing_support::TempFolder own;
    Consent::Reset();
    AnalyticsLog log(own.Path());
    AnalyticsService::Install(&log);
    AnalyticsService::Design("A:0");
    for (std::size_t i = 0; i < c.answers.size(); ++i) {
      // With the answers false then true, the refusal drops A and B0 is reported while refused, so
      // only B1, reported after the grant, is written.
      Consent::Settle(c.answers[i]);
      AnalyticsService::Design("B" + std::to_string(i) + ":0");
    }
    // The log is destroyed at the end of this round, so it is taken out of the service first.
    AnalyticsService::Install(nullptr);

    const std::filesystem::path file = own.Path() / AnalyticsLog::kFileName;
    if (c.ids) {
      std::string ids;
      std::istringstream lines(Read(file));
      for (std::string line; std::getline(lines, line);) {
        // The text searched for is six characters long, so this is where the id itself starts; it
        // runs to the next quote.
        const std::size_t at = line.find("\"id\":\"") + 6;
        ids += line.substr(at, line.find('"', at) - at) + " ";
      }
      EXPECT_EQ(ids, c.ids);
    } else {
      EXPECT_FALSE(std::filesystem::exists(file));
    }
    EXPECT_EQ(std::filesystem::exists(own.Path() / AnalyticsLog::kOptOutFileName), c.optOut);
    // Only A can still be waiting, and only while no answer has come; either answer empties the
    // queue.
    EXPECT_EQ(log.held(), c.answers.empty() ? 1u : 0u);
  }
}

TEST_F(AnalyticsLogTest, WithoutAnAnswerOnlyTheNewestEventsWait) {
  AnalyticsLog log(folder());
  AnalyticsService::Install(&log);
  // The loop runs one past the limit, so exactly one event, E:0, is pushed out.
  for (std::size_t i = 0; i <= AnalyticsLog::kHeldEvents; ++i) AnalyticsService::Design("E:" + std::to_string(i));
  EXPECT_EQ(log.held(), AnalyticsLog::kHeldEvents);
  Consent::Settle(true);
  const std::string lines = Lines();
  EXPECT_EQ(lines.find("\"E:0\""), std::string::npos);
  // The quotes keep E:1 from matching E:10. The key and its colon take five characters, so the
  // first id in the file must begin there.
  EXPECT_EQ(lines.find("\"E:1\""), lines.find("\"id\"") + 5) << "the oldest kept comes first";
  EXPECT_NE(lines.find("\"E:512\""), std::string::npos);
}

TEST_F(AnalyticsLogTest, UnsentLinesAreHandedOutInBatchesAndStayUnsentAcrossARestart) {
  Consent::Settle(true);
  {
    AnalyticsLog log(folder());
    AnalyticsService::Install(&log);
    for (const char* id : {"A:0", "B:0", "C:0"}) AnalyticsService::Design(id);
    // Two of the three lines are asked for; the batch's end is the position that MarkSent stores
    // for the next read.
    const AnalyticsLog::Batch first = log.Unsent(2);
    EXPECT_EQ(first.lines, 2);
    EXPECT_NE(first.body.find("A:0"), std::string::npos);
    EXPECT_NE(first.body.find("B:0"), std::string::npos);
    EXPECT_EQ(first.body.back(), '\n');
    log.MarkSent(first.end);
    AnalyticsService::Install(nullptr);
  }
  // A second log on the same folder knows what was sent only from the disk, so getting C alone
  // shows that the mark was saved.
  AnalyticsLog reopened(folder());
  const AnalyticsLog::Batch rest = reopened.Unsent(10);
  EXPECT_EQ(rest.lines, 1);
  EXPECT_NE(rest.body.find("C:0"), std::string::npos);
  reopened.MarkSent(rest.end);
  EXPECT_EQ(reopened.Unsent(10).lines, 0);
}

TEST_F(AnalyticsLogTest, HalfALineLeftByACrashIsCutOffAtOpening) {
  // The temporary stream closes at the end of this statement, so the whole line and the broken one
  // are on disk before the log opens.
  std::ofstream(folder() / AnalyticsLog::kFileName, std::ios::binary) << "{\"id\":\"A:0\"}\n{\"id\":\"B";
  Consent::Settle(true);
  AnalyticsLog log(folder());
  AnalyticsService::Install(&log);
  AnalyticsService::Design("C:0");
  const std::string lines = Lines();
  // Searching backwards from position 0 is a test for how the text starts: the new record must
  // follow the first line directly, with nothing left of B.
  EXPECT_EQ(lines.rfind("{\"id\":\"A:0\"}\n{\"ms\"", 0), 0u) << lines;
  EXPECT_EQ(log.Unsent(10).lines, 2);
}

TEST_F(AnalyticsLogTest, AMarkPastTheEndOfTheFileCountsAsNothingSent) {
  Consent::Settle(true);
  std::ofstream(folder() / AnalyticsLog::kSentFileName) << "999999";
  AnalyticsLog log(folder());
  AnalyticsService::Install(&log);
  AnalyticsService::Design("A:0");
  // The file is far shorter than the mark, so reading from there would find nothing; starting over
  // from zero finds the one line.
  EXPECT_EQ(log.Unsent(10).lines, 1);
}

}  // namespace
