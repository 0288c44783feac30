/*
 * Takes the privacy manager through its start: a stored answer is used directly, otherwise the
 * player's address is looked up, then its region, and the terms page is shown unless the region is
 * known to be outside the Union. LookupServer plays both services on a loopback address and
 * records what it was asked. Each launch is followed by paced frames, which give real requests
 * time to finish, and the tests then compare consent status, stored answer, page and initialise
 * event.
 */
#include "game/services/PrivacyManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "game/economy/SaveKeys.h"
#include "platform/services/SystemBrowser.h"
#include "platform/services/WebRequests.h"
#include "support/ConsentFixture.h"
#include "support/GameSceneFixture.h"
#include "support/LoopbackServer.h"

namespace {

using game::PrivacyManager;
using game::SaveKeys;
using platform::ConsentStatus;
using platform::LogLevel;
using testing_support::LoopbackServer;

// Frames within which a look-up ends: its 2 s bound plus a second.
constexpr int kLookupFrames = 3 * 60;

// The two look-up services on one loopback server: the IP echo at /ip, the
// geolocation at /geo/<ip>/json/, each recording what it was asked.
class LookupServer {
 public:
  // The handlers copy the parameters because they run long after the constructor has returned, on
  // the server's threads. That is also why the hits are atomic and the asked list is locked.
  LookupServer(int echoStatus, std::string echo, int geoStatus, std::string geo, bool geoHangs = false) {
    server.server().Get("/ip", [=, this](const httplib::Request&, httplib::Response& response) {
      ++echoHits;
      response.status = echoStatus;
      response.set_content(echo, "text/plain");
    });
    // A hanging route takes the request and never answers, so only the caller's own time limit can
    // end it.
    if (geoHangs) {
      server.Hang(R"(/geo/([^/]+)/json/)");
    } else {
      server.server().Get(R"(/geo/([^/]+)/json/)", [=, this](const httplib::Request& request,
                                                             httplib::Response& response) {
        const std::lock_guard lock(mutex);
        // Records the address exactly as it arrived in the path, so a test can see what was let
        // through.
        asked.push_back(request.matches[1]);
        response.status = geoStatus;
        response.set_content(geo, "application/json");
      });
    }
    server.Start();
  }

  platform::ServiceSettings Services() const {
    platform::ServiceSettings services;
    services.ipEchoUrl = server.Url("/ip");
    services.geolocationUrl = server.Url("/geo");
    services.privacyPolicyUrl = server.Url("/privacy");
    return services;
  }
  std::vector<std::string> Asked() {
    const std::lock_guard lock(mutex);
    return asked;
  }

  LoopbackServer server;
  std::atomic<int> echoHits = 0;
  std::mutex mutex;
  std::vector<std::string> asked;
};

class PrivacyManagerTest : public testing_support::ConsentFixture {
 protected:
  int Initialized() const { return initialized.count(); }

  // Counts raises of the initialise event and keeps the frame number of each one.
  testing_support::RaiseCounter<> initialized{PrivacyManager::OnInitialize};
};

TEST_F(PrivacyManagerTest, TheGeolocationAnswerDecidesWhoIsAsked) {
  struct Case {
    const char* name;
    int status;
    std::string answer;
    bool asked;
    bool euUser;
  };
  // Only a readable "false" skips the question. An answer that can't be understood still asks the
  // player, but does not mark them as a Union user.
  const Case cases[] = {
      {"in the Union", 200, R"({"in_eu":"true","country":"DE"})", true, true},
      {"in the Union, upper case", 200, R"({"in_eu":"TRUE"})", true, true},
      {"as a JSON boolean", 200, R"({"in_eu":true})", true, true},
      {"outside the Union", 200, R"({"in_eu":"false"})", false, false},
      {"unreadable", 200, "<html>rate limited</html>", true, false},
      {"no in_eu", 200, R"({"country":"FR"})", true, false},
      {"neither true nor false", 200, R"({"in_eu":"maybe"})", true, false},
      {"an error status", 503, "busy", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The echo ends in a line break, which must be trimmed before the address goes into the next
    // path.
    LookupServer lookups(200, "203.0.113.7\n", c.status, c.answer);
    Launch(lookups.Services());
    PacedFrames(kLookupFrames);

    EXPECT_EQ(lookups.Asked(), std::vector<std::string>{"203.0.113.7"});
    EXPECT_EQ(PrivacyManager::EU_user, c.euUser);
    EXPECT_EQ(TermsShown(), c.asked);
    if (c.asked) {
      // Nothing is settled, stored or started for a player still being asked.
      EXPECT_EQ(platform::Consent::Status(), ConsentStatus::Unsettled);
      EXPECT_FALSE(store.HasKey(SaveKeys::consentKey));
      EXPECT_EQ(Initialized(), 0);
    } else {
      EXPECT_EQ(platform::Consent::Status(), ConsentStatus::Granted);
      EXPECT_EQ(store.GetInt(SaveKeys::consentKey, -1), 1);
      EXPECT_EQ(Initialized(), 1);
    }
    // Compares two truths, so the message must appear in the 503 case and must be missing from the
    // others.
    EXPECT_EQ(log.Contains(LogLevel::Error, "Error Fetching IP Data: HTTP 503"), c.status == 503);

    scene().DestroyAll();
    store.DeleteAll();
    // The counter and the log live as long as the fixture, so what one case leaves would be
    // counted in the next.
    initialized.frames.clear();
    log.Clear();
  }
}

TEST_F(PrivacyManagerTest, AGeolocationThatNeverAnswersIsAbortedAndThePlayerAsked) {
  LookupServer lookups(200, "198.51.100.20", 200, "", true);
  Launch(lookups.Services());
  // Allows twice the expected frames, so that a late page is reported with its frame count instead
  // of just as missing.
  const int frames = PacedFramesUntil([this] { return TermsShown(); }, 2 * kLookupFrames);
  EXPECT_LE(frames, kLookupFrames) << "the terms page is up within the bound plus a second";
  EXPECT_TRUE(TermsShown());
  EXPECT_EQ(log.Count(LogLevel::Error, "Timeout exceeded for web request."), 1);
  EXPECT_EQ(platform::Consent::Status(), ConsentStatus::Unsettled);
  EXPECT_FALSE(store.HasKey(SaveKeys::consentKey));
  // The abort ends the wait, but the worker may take a little longer to return, so finished
  // requests are collected until none is running.
  EXPECT_TRUE(testing_support::PumpUntil([] { platform::WebRequests::Current().CompleteFinished(); },
                                         [] { return platform::WebRequests::Current().Workers() == 0; }))
      << "the aborted request's worker is freed";
}

TEST_F(PrivacyManagerTest, OnlyAnAddressLiteralFromTheEchoReachesTheGeolocationPath) {
  struct Case {
    std::string echo;
    std::vector<std::string> asked;
  };
  // Spaces and line ends around an address are trimmed. A host name, an address with a path behind
  // it, two addresses or an empty reply is dropped whole, and the geolocation service is then not
  // called at all.
  const Case cases[] = {
      {"  2001:db8::7 \r\n", {"2001:db8::7"}},
      {"192.0.2.1", {"192.0.2.1"}},
      {"example.com", {}},
      {"192.0.2.1/../../admin?x=", {}},
      {"192.0.2.1 198.51.100.2", {}},
      {"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.echo);
    LookupServer lookups(200, c.echo, 200, R"({"in_eu":"false"})");
    Launch(lookups.Services());
    PacedFrames(kLookupFrames);
    EXPECT_EQ(lookups.Asked(), c.asked);
    // The service here would answer "false", so a shown page means that the answer was never asked
    // for.
    EXPECT_EQ(TermsShown(), c.asked.empty()) << "a player whose region is unknown is asked";
    scene().DestroyAll();
    store.DeleteAll();
  }
}

TEST_F(PrivacyManagerTest, AStoredAnswerIsUsedWithoutAskingTheNetwork) {
  struct Case {
    int stored;
    ConsentStatus status;
  };
  for (const Case& c : {Case{1, ConsentStatus::Granted}, Case{0, ConsentStatus::Refused}}) {
    SCOPED_TRACE(c.stored);
    // The servers would place the player in the Union, so any look-up made by mistake would bring
    // up the terms page.
    LookupServer lookups(200, "203.0.113.7", 200, R"({"in_eu":"true"})");
    store.SetInt(SaveKeys::consentKey, c.stored);
    Launch(lookups.Services());
    Frames(1);
    EXPECT_EQ(platform::Consent::Status(), c.status) << "settled at once";
    EXPECT_EQ(Initialized(), 0);
    PacedFrames(60);
    EXPECT_EQ(Initialized(), 1) << "a second after the start";
    // The single raise must fall in the very last frame run, which fixes the delay to the frame.
    EXPECT_EQ(initialized.frames, std::vector<int>{platform::Time::frameCount()});
    PacedFrames(60);
    EXPECT_EQ(lookups.echoHits, 0);
    EXPECT_TRUE(lookups.Asked().empty());
    EXPECT_FALSE(TermsShown());
    EXPECT_EQ(store.GetInt(SaveKeys::consentKey, -1), c.stored) << "a refusal is never overwritten";
    EXPECT_EQ(platform::Consent::Status(), c.status);
    scene().DestroyAll();
    store.DeleteAll();
    initialized.frames.clear();
  }
}

TEST_F(PrivacyManagerTest, OfflineThePlayerIsAskedAndAcceptingTwiceStartsTheGameOnce) {
  Launch();  // no addresses: both look-ups fail at once
  Frames(10);
  ASSERT_TRUE(TermsShown());
  EXPECT_EQ(platform::Consent::Status(), ConsentStatus::Unsettled);

  privacy().Accept();
  EXPECT_EQ(platform::Consent::Status(), ConsentStatus::Granted);
  EXPECT_EQ(store.GetInt(SaveKeys::consentKey, -1), 1);
  Seconds(0.5f);
  privacy().Accept();
  // This is 1.05 s after the first acceptance but only 0.55 s after the second, so the start is
  // timed from the first one and is not put off by the second.
  Seconds(0.55f);
  EXPECT_EQ(Initialized(), 1);
  EXPECT_FALSE(TermsShown());
  Seconds(1.0f);
  EXPECT_EQ(Initialized(), 1) << "the second acceptance's hiding raises nothing more";
  EXPECT_TRUE(privacy().initialized());
}

TEST_F(PrivacyManagerTest, ThePrivacyPageLinksToThePolicyInTheBrowser) {
  // The record of opened pages is shared by the process, so it is cleared before and after the
  // test.
  platform::SystemBrowser::ClearRecord();
  platform::ServiceSettings services;
  services.privacyPolicyUrl = "https://127.0.0.1/privacy";
  Launch(services);
  Frames(10);
  privacy().OpenPrivacy();
  ASSERT_TRUE(privacy().privacyOption->activeSelf());
  privacy().ClickPrivacy();
  EXPECT_EQ(platform::SystemBrowser::Requested(), std::vector<std::string>{"https://127.0.0.1/privacy"});
  platform::SystemBrowser::ClearRecord();
}

}  // namespace
