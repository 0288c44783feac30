/*
 * Runs the uploader against a real loopback server and checks what is posted, when lines count as
 * sent, and how consent stops it. Events are recorded through the process-wide service into a log
 * on disk, the uploader takes its batches from that log, and the request pump carries them.
 * Nothing moves by itself: a test repeats Update and then CompleteFinished, as frames of a game
 * would. Consent is shared by the whole process too, so the fixture resets it on both sides of a
 * test.
 */
#include "platform/services/AnalyticsUploader.h"

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/services/AnalyticsLog.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/Consent.h"
#include "support/LoopbackServer.h"
#include "support/TempFolder.h"

namespace {

using platform::AnalyticsLog;
using platform::AnalyticsService;
using platform::AnalyticsUploader;
using platform::Consent;
using testing_support::LoopbackServer;
using testing_support::PumpUntil;

// A loopback analytics address that records every batch posted to it and
// answers with the given status.
class Collector {
 public:
  explicit Collector(int status) {
    // The handler runs on a server thread while the test reads from its own, so the lists are
    // guarded. The status is captured by value because the constructor's parameter is gone when a
    // request comes in.
    server_.server().Post("/events", [this, status](const httplib::Request& request, httplib::Response& response) {
      {
        std::lock_guard lock(mutex_);
        bodies_.push_back(request.body);
        types_.push_back(request.get_header_value("Content-Type"));
      }
      response.status = status;
    });
    server_.Start();
  }
  std::string Url() const { return server_.Url("/events"); }
  // Returns a copy made under the lock, so a test can index the result while further batches
  // arrive.
  std::vector<std::string> bodies() {
    std::lock_guard lock(mutex_);
    return bodies_;
  }
  std::vector<std::string> types() {
    std::lock_guard lock(mutex_);
    return types_;
  }

 private:
  LoopbackServer server_;
  std::mutex mutex_;
  std::vector<std::string> bodies_;
  std::vector<std::string> types_;
};

// Counts newline characters, so an unterminated last line is left out: "a\nb" gives 1. Batches end
// each event with a newline, which makes this the number of events.
int LineCount(const std::string& body) {
  int lines = 0;
  for (const char c : body) lines += c == '\n';
  return lines;
}

class AnalyticsUploaderTest : public ::testing::Test {
 protected:
  AnalyticsUploaderTest() { Consent::Reset(); }
  ~AnalyticsUploaderTest() override {
    AnalyticsService::Install(nullptr);
    Consent::Reset();
  }

  // Events recorded into a log of the test's folder.
  void Record(AnalyticsLog& log, int count) {
    // The service is given the address of a log that is local to the test, so it is taken out
    // again before that log can go away.
    AnalyticsService::Install(&log);
    for (int i = 0; i < count; ++i) AnalyticsService::Design("Event:" + std::to_string(i));
    AnalyticsService::Install(nullptr);
  }
  // Frames of the uploader and the request pump until nothing is on its way.
  bool Deliver(AnalyticsUploader& uploader, const std::string& url) {
    // The uploader stops sending after a failure as well as after a success, so a true result
    // means the batch was answered, not that it was accepted.
    return PumpUntil(
        [&] {
          uploader.Update(url);
          web.CompleteFinished();
        },
        [&] { return !uploader.sending(); });
  }

  testing_support::TempFolder temp;
  platform::WebRequests web;
};

TEST_F(AnalyticsUploaderTest, TheUnsentLinesArePostedInBatchesInOrderAndThenCountAsSent) {
  Consent::Settle(true);
  Collector collector(200);
  AnalyticsLog log(temp.Path());
  Record(log, AnalyticsUploader::kBatchLines + 50);
  AnalyticsUploader uploader(log, web);
  // Waits on the log instead of sending(), which may turn false between the two batches.
  ASSERT_TRUE(PumpUntil(
      [&] {
        uploader.Update(collector.Url());
        web.CompleteFinished();
      },
      [&] { return log.Unsent(1).lines == 0; }));
  const std::vector<std::string> bodies = collector.bodies();
  ASSERT_EQ(bodies.size(), 2u);
  // The last of the events has index 249, which puts kBatchLines at 200: events 0 to 199 fill the
  // first body and the other 50 the second.
  EXPECT_EQ(LineCount(bodies[0]), AnalyticsUploader::kBatchLines);
  EXPECT_EQ(LineCount(bodies[1]), 50);
  EXPECT_NE(bodies[0].find("\"Event:0\""), std::string::npos);
  EXPECT_NE(bodies[1].find("\"Event:249\""), std::string::npos);
  EXPECT_EQ(collector.types().front(), AnalyticsUploader::kContentType);
  Deliver(uploader, collector.Url());
  EXPECT_EQ(collector.bodies().size(), 2u) << "nothing is posted twice";
}

// A server that fails keeps the lines; after a restart they go to one that works.
TEST_F(AnalyticsUploaderTest, LinesAFailingServerRefusedAreSentAfterARestart) {
  Consent::Settle(true);
  Collector failing(500);
  {
    AnalyticsLog log(temp.Path());
    Record(log, 3);
    AnalyticsUploader uploader(log, web);
    // Puts the batch on its way first, so the wait in Deliver cannot be met by an uploader that
    // has not begun.
    uploader.Update(failing.Url());
    ASSERT_TRUE(Deliver(uploader, failing.Url()));
    EXPECT_EQ(failing.bodies().size(), 1u);
    uploader.Update(failing.Url());
    EXPECT_FALSE(uploader.sending()) << "a failure waits before the next try";
    EXPECT_EQ(log.Unsent(10).lines, 3);
  }
  // A 204 shows that a success status other than 200 also marks the lines as sent.
  Collector working(204);
  AnalyticsLog reopened(temp.Path());
  AnalyticsUploader uploader(reopened, web);
  uploader.Update(working.Url());
  ASSERT_TRUE(Deliver(uploader, working.Url()));
  ASSERT_EQ(working.bodies().size(), 1u);
  EXPECT_EQ(working.bodies()[0], failing.bodies()[0]);
  EXPECT_EQ(reopened.Unsent(10).lines, 0);
}

TEST_F(AnalyticsUploaderTest, NothingIsSentWithoutConsentOrAnAddress) {
  const struct {
    const char* name;
    platform::ConsentStatus consent;
    bool address;
  } cases[] = {
      {"Unsettled", platform::ConsentStatus::Unsettled, true},
      {"Refused", platform::ConsentStatus::Refused, true},
      {"GrantedWithoutAnAddress", platform::ConsentStatus::Granted, false},
  };
  Collector collector(200);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TempFolder own;
    // Consent is granted while the events are recorded, and the case's own answer is put in place
    // afterwards, so what is tested is the state at upload time.
    Consent::Settle(true);
    AnalyticsLog log(own.Path());
    Record(log, 2);
    Consent::Reset();
    // Settle takes a yes or no, so Unsettled can be reached only by leaving the Reset above as it
    // is.
    if (c.consent != platform::ConsentStatus::Unsettled) Consent::Settle(c.consent == platform::ConsentStatus::Granted);
    AnalyticsUploader uploader(log, web);
    for (int frame = 0; frame < 10; ++frame) {
      uploader.Update(c.address ? collector.Url() : "");
      EXPECT_FALSE(uploader.sending());
      web.CompleteFinished();
    }
  }
  EXPECT_TRUE(collector.bodies().empty());
}

// The answer to a batch under way is held until the test lets it go.
TEST_F(AnalyticsUploaderTest, ARefusalCancelsTheBatchOnItsWayAndDropsTheUnsentLines) {
  // Made before the server, so they outlive the handler it runs.
  std::mutex mutex;
  std::condition_variable release;
  bool released = false;
  LoopbackServer server;
  server.server().Post("/events", [&](const httplib::Request&, httplib::Response& response) {
    std::unique_lock lock(mutex);
    // The predicate covers a release that comes before the handler starts to wait.
    release.wait(lock, [&] { return released; });
    response.status = 200;
  });
  server.Start();
  Consent::Settle(true);
  AnalyticsLog log(temp.Path());
  Record(log, 2);
  {
    AnalyticsUploader uploader(log, web);
    uploader.Update(server.Url("/events"));
    ASSERT_TRUE(uploader.sending());
    Consent::Settle(false);
    // The refusal is acted on in this Update: sending() drops although the server is still holding
    // its answer.
    uploader.Update(server.Url("/events"));
    EXPECT_FALSE(uploader.sending());
  }
  {
    std::lock_guard lock(mutex);
    released = true;
  }
  release.notify_all();
  // The uploader is already destroyed here. The cancelled request's worker still has to finish
  // without calling back into it.
  EXPECT_TRUE(PumpUntil([&] { web.CompleteFinished(); }, [&] { return web.Workers() == 0; }));
  EXPECT_FALSE(std::filesystem::exists(log.file())) << "the refusal removed the unsent lines";
}

}  // namespace
