/*
 * Tests how RemoteConfigManager fetches a balance record, reads it and hands it to listeners. The
 * fixture stores the player's consent, subscribes to the delivery event and serves answers from a
 * loopback server; LaunchAndFetch then runs frames until the log shows that the fetch has ended.
 * Read is also tested alone on good and malformed documents. For start-up and sign-in trouble, a
 * stub service is installed in place of the real one before launch.
 */
#include "game/services/RemoteConfigManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <string>

#include "game/economy/SaveKeys.h"
#include "game/services/AdsManager.h"
#include "platform/services/RemoteConfigService.h"
#include "support/ConsentFixture.h"
#include "support/LoopbackServer.h"

namespace {

using game::RemoteConfigManager;
using game::SaveKeys;
using platform::LogLevel;
using BalanceOptions = RemoteConfigManager::BalanceOptions;

// Ended() looks for these three texts to know that a fetch is over, so they must match what the
// manager logs word for word.
constexpr const char* kFailed = "Failed to fetch config values.";
constexpr const char* kFetched = "Config values fetched!";
constexpr const char* kNoConnection = "No internet connection: unable to fetch remote configs.";

class RemoteConfigManagerTest : public testing_support::ConsentFixture {
 protected:
  RemoteConfigManagerTest() {
    // 1 stands for a stored agreement; the test of a refusal overwrites it with 0 before
    // launching.
    store.SetInt(SaveKeys::consentKey, 1);
    subscription = RemoteConfigManager::OnBalanceOptionsFetched.Listen([this](const BalanceOptions& options) {
      ++deliveries;
      delivered = options;
    });
  }
  // The installed service is global, so it is removed here even when a test has left early on a
  // failed ASSERT_.
  ~RemoteConfigManagerTest() override { platform::RemoteConfigService::Install(nullptr); }

  void ServeConfig(int status, std::string document) {
    // The handler runs after this function has returned, so it captures the status and the
    // document by value.
    server.server().Get("/config", [=, this](const httplib::Request&, httplib::Response& response) {
      ++hits;
      response.status = status;
      response.set_content(document, "application/json");
    });
  }
  // Launches with the configuration at the server and runs to the fetch's end.
  void LaunchAndFetch() {
    server.Start();
    platform::ServiceSettings services;
    services.remoteConfigUrl = server.Url("/config");
    Launch(services);
    Seconds(1.0f);  // until the privacy answer starts the services
    // Allows 60 frames for each second of the step timeout and 60 more, so a fetch that ends by
    // timing out still ends inside the loop. If the limit is reached first, the loop stops and the
    // caller's log checks fail.
    PacedFramesUntil([this] { return Ended(); }, static_cast<int>(RemoteConfigManager::kStepTimeoutSeconds * 60) + 60);
  }
  bool Ended() const {
    return log.Contains(LogLevel::Info, kFetched) || log.Contains(LogLevel::Error, kFailed) ||
           log.Contains(LogLevel::Error, kNoConnection);
  }
  // Clears the scene, the log and the delivery record between two launches in one test. Without
  // the log being cleared, an old message would satisfy the next launch's checks. `hits` and the
  // stored consent are kept.
  void Reset() {
    scene().DestroyAll();
    log.Clear();
    deliveries = 0;
    delivered.reset();
  }

  testing_support::LoopbackServer server;
  // Atomic because the server's handler adds to it on another thread while the test reads it.
  std::atomic<int> hits = 0;
  platform::Subscription subscription;
  int deliveries = 0;
  std::optional<BalanceOptions> delivered;
};

TEST_F(RemoteConfigManagerTest, TheRecordIsDeliveredOnceWithMissingMembersDefaulted) {
  // Here the record is a string holding JSON of its own, encoded twice; other tests give it as a
  // plain object. Both forms must be read.
  ServeConfig(200, R"({"BalanceOptions":"{\"adFrequency\":90,\"otherGamesLinkAndroid\":\"https://127.0.0.1/a\"}"})");
  LaunchAndFetch();
  EXPECT_TRUE(log.Contains(LogLevel::Info, kFetched));
  ASSERT_EQ(deliveries, 1);
  EXPECT_FLOAT_EQ(delivered->adFrequency, 90.0f);
  EXPECT_EQ(delivered->otherGamesLinkAndroid, "https://127.0.0.1/a");
  EXPECT_EQ(delivered->otherGamesLinkiOS, "");
  EXPECT_TRUE(RemoteConfigManager::wasFetched);
  EXPECT_FLOAT_EQ(RemoteConfigManager::Instance->fetchedBalanceOptions.adFrequency, 90.0f);
  // Counts requests at the server, so a repeated fetch would show even if it delivered nothing
  // more.
  EXPECT_EQ(hits, 1);
}

TEST_F(RemoteConfigManagerTest, TheAdsManagerKeepsTheFetchedAdFrequencyAndOneMadeLaterReadsIt) {
  ServeConfig(200, R"({"BalanceOptions":{"adFrequency":90}})");
  auto& ads = scene().CreateObject("AdsManager").AddComponent<game::AdsManager>();
  EXPECT_FLOAT_EQ(ads.adFrequency, 0.0f);
  LaunchAndFetch();
  EXPECT_FLOAT_EQ(ads.adFrequency, 90.0f);

  // A scene built after the fetch: its manager takes the kept record.
  scene().DestroyImmediate(ads.gameObject());
  // This manager was not there when the event was raised, so 90 can only come from the record kept
  // by RemoteConfigManager.
  auto& later = scene().CreateObject("AdsManager").AddComponent<game::AdsManager>();
  EXPECT_FLOAT_EQ(later.adFrequency, 90.0f);
}

TEST(RemoteConfigReadTest, MembersMissingOrWholeRecordMissingKeepTheDefaults) {
  struct Case {
    const char* document;
    float adFrequency;
  };
  // The rows cover an empty document, one without the record, an empty record, a full value and a
  // record with an unknown member. The unknown member is skipped without making the read fail.
  for (const Case& c : {Case{"{}", 0.0f}, Case{R"({"Other":1})", 0.0f}, Case{R"({"BalanceOptions":"{}"})", 0.0f},
                        Case{R"({"BalanceOptions":{"adFrequency":12.5}})", 12.5f},
                        Case{R"({"BalanceOptions":{"adFrequency":3,"future":"kept out"}})", 3.0f}}) {
    SCOPED_TRACE(c.document);
    std::string error;
    const auto options = RemoteConfigManager::Read(c.document, &error);
    ASSERT_TRUE(options) << error;
    EXPECT_FLOAT_EQ(options->adFrequency, c.adFrequency);
    EXPECT_EQ(options->otherGamesLinkAndroid, "");
    EXPECT_EQ(options->otherGamesLinkiOS, "");
  }
}

TEST(RemoteConfigReadTest, AMalformedRecordSaysWhatIsWrong) {
  struct Case {
    const char* document;
    const char* reason;
  };
  // The reasons are matched as parts of the error text, so the range message is cut before its
  // upper end. That end is 86400, as a later test's log shows, which is why 1e9 is refused along
  // with -1.
  const Case cases[] = {
      {"not json", "not a JSON object"},
      {"[1,2]", "not a JSON object"},
      {R"({"BalanceOptions":"{broken"})", "BalanceOptions is not JSON"},
      {R"({"BalanceOptions":5})", "BalanceOptions must be an object"},
      {R"({"BalanceOptions":{"adFrequency":"often"}})", "BalanceOptions.adFrequency must be a number from 0 to"},
      {R"({"BalanceOptions":{"adFrequency":-1}})", "BalanceOptions.adFrequency must be a number from 0 to"},
      {R"({"BalanceOptions":{"adFrequency":1e9}})", "BalanceOptions.adFrequency must be a number from 0 to"},
      {R"({"BalanceOptions":{"otherGamesLinkiOS":3}})", "BalanceOptions.otherGamesLinkiOS must be a string"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.document);
    std::string error;
    EXPECT_FALSE(RemoteConfigManager::Read(c.document, &error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

TEST_F(RemoteConfigManagerTest, AMalformedOrFailedAnswerIsLoggedAndDeliversNothing) {
  ServeConfig(200, R"({"BalanceOptions":{"adFrequency":"often"}})");
  LaunchAndFetch();
  // The server answered with status 200, so the failure comes from reading the record. The general
  // error is logged once and the exact reason goes to a separate warning.
  EXPECT_EQ(log.Count(LogLevel::Error, kFailed), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Warning,
                           "Remote config: BalanceOptions.adFrequency must be a number from 0 to 86400"));
  EXPECT_FALSE(log.Contains(LogLevel::Info, kFetched));
  EXPECT_EQ(deliveries, 0);
  EXPECT_FALSE(RemoteConfigManager::wasFetched);
}

TEST_F(RemoteConfigManagerTest, AnErrorStatusIsAFailedFetch) {
  // The body is one that Read would accept, so the status alone has to make the fetch fail.
  ServeConfig(500, "{}");
  LaunchAndFetch();
  EXPECT_EQ(log.Count(LogLevel::Error, kFailed), 1);
  EXPECT_EQ(deliveries, 0);
}

TEST_F(RemoteConfigManagerTest, AServerThatNeverAnswersIsAFailedFetchWithinTheBound) {
  // The request is left unanswered, so the fetch has to end by its own timeout. If it did not, the
  // frame limit in LaunchAndFetch would stop the wait and the error count would be 0.
  server.Hang("/config");
  LaunchAndFetch();
  EXPECT_EQ(log.Count(LogLevel::Error, kFailed), 1);
  EXPECT_EQ(deliveries, 0);
  EXPECT_FALSE(RemoteConfigManager::wasFetched);
}

TEST_F(RemoteConfigManagerTest, NoAddressOrNoAgreementMeansNoRequest) {
  ServeConfig(200, "{}");
  // The server runs although the first launch is given no address, so a stray request would be
  // counted.
  server.Start();
  // No address, as a default launch: nothing is asked and nothing is an error.
  Launch();
  Seconds(1.5f);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Remote config not fetched: no address is set."));
  for (const platform::LogEntry& entry : log.Entries()) EXPECT_NE(entry.level, LogLevel::Error) << entry.text;
  Reset();

  // A stored refusal: nothing is asked of the service at all.
  store.SetInt(SaveKeys::consentKey, 0);
  platform::ServiceSettings services;
  services.remoteConfigUrl = server.Url("/config");
  Launch(services);
  Seconds(1.5f);
  PacedFrames(30);
  // Reset leaves the counter alone, so zero here covers both launches.
  EXPECT_EQ(hits, 0);
  EXPECT_EQ(deliveries, 0);
  EXPECT_TRUE(
      log.Contains(LogLevel::Info, "Remote config not fetched: the player has not agreed to online services."));
}

// A services platform whose start or sign-in never completes, or fails.
class StuckService : public platform::RemoteConfigService {
 public:
  enum class Step { Initialize, SignIn };
  // `step` names where the trouble lies and `fails` its form: true reports an error, false leaves
  // the completion uncalled so that the manager's timeout has to act.
  StuckService(Step step, bool fails) : step_(step), fails_(fails) {}
  bool Configured() const override { return true; }
  bool Reachable() const override { return true; }
  bool Initialized() const override { return false; }
  void Initialize(Completion done) override {
    // When sign-in is the step under test, initialising succeeds at once so that the manager moves
    // on to it.
    if (step_ != Step::Initialize) return done(true, {});
    if (fails_) done(false, "no project");
  }
  void SignInAnonymously(Completion done) override {
    if (fails_) done(false, "refused");
  }
  // Counts the call and never completes it. The tests expect no call at all, since a fetch must
  // wait for both earlier steps to succeed.
  platform::WebRequests::Id Fetch(platform::WebTimeouts, platform::WebRequests::Done) override {
    ++fetches;
    return 0;
  }
  int fetches = 0;

 private:
  Step step_;
  bool fails_;
};

TEST_F(RemoteConfigManagerTest, AStuckOrFailingStartOrSignInIsAFailedFetch) {
  struct Case {
    StuckService::Step step;
    bool fails;
    const char* logged;
  };
  const Case cases[] = {
      {StuckService::Step::Initialize, false, "Remote config: initialising the services platform timed out"},
      {StuckService::Step::Initialize, true, "Remote config: initialising the services platform failed: no project"},
      {StuckService::Step::SignIn, false, "Remote config: signing in timed out"},
      {StuckService::Step::SignIn, true, "Remote config: signing in failed: refused"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.logged);
    StuckService service(c.step, c.fails);
    platform::RemoteConfigService::Install(&service);
    Launch();
    // One second for the services to start, the whole step timeout, and 0.1 seconds over so that
    // the timeout has surely passed.
    Seconds(1.0f + RemoteConfigManager::kStepTimeoutSeconds + 0.1f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.logged));
    EXPECT_EQ(log.Count(LogLevel::Error, kFailed), 1);
    EXPECT_EQ(service.fetches, 0);
    EXPECT_EQ(deliveries, 0);
    // The scene goes first and the service is uninstalled after it. Both must happen before
    // `service`, a local of this loop, is destroyed, because Install was given its address.
    Reset();
    platform::RemoteConfigService::Install(nullptr);
  }
}

}  // namespace
