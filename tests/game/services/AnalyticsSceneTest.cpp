/*
 * Runs the whole game scene against a loopback analytics server and checks that events are held
 * back until the player consents. The constructor sets the address and installs the log before it
 * starts the scene; frames then produce events, and the server's handler stores each upload under
 * a mutex. The services are process-wide, so the destructor puts them back.
 */
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/economy/SaveKeys.h"
#include "game/flow/GameData.h"
#include "game/flow/GameScene.h"
#include "game/services/CorvAnalytics.h"
#include "platform/services/AnalyticsLog.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/Consent.h"
#include "platform/services/ServiceSettings.h"
#include "support/LoopbackServer.h"
#include "support/TempFolder.h"
#include "support/WorldFixture.h"

namespace {

using testing_support::PumpUntil;

// The game scene on a session's analytics log, with the analytics address
// set to a loopback server the test reads.
class AnalyticsSceneTest : public testing_support::WorldFixture {
 protected:
  AnalyticsSceneTest() {
    platform::Consent::Reset();
    store.SetInt(game::SaveKeys::tutorialPlayedKey, 1);
    server.server().Post("/events", [this](const httplib::Request& request, httplib::Response& response) {
      std::lock_guard lock(mutex);
      bodies.push_back(request.body);
      response.status = 200;
    });
    server.Start();
    platform::ServiceSettings settings;
    settings.analyticsUrl = server.Url("/events");
    platform::ServiceSettings::Install(settings);
    log = std::make_unique<platform::AnalyticsLog>(temp.Path());
    platform::AnalyticsService::Install(log.get());
    std::string error;
    EXPECT_TRUE(game::GameScene::Start(world, data, game::GameData::DefaultFolder(), &error)) << error;
  }
  ~AnalyticsSceneTest() override {
    // The scene goes first, while the log is still installed; the pointer is then cleared before
    // the log is freed as a member.
    world.scene().DestroyAll();
    platform::AnalyticsService::Install(nullptr);
    platform::ServiceSettings::Install({});
    platform::Consent::Reset();
  }

  std::string Received() {
    std::lock_guard lock(mutex);
    std::string all;
    for (const std::string& body : bodies) all += body;
    return all;
  }

  testing_support::TempFolder temp;
  testing_support::LoopbackServer server;
  std::mutex mutex;
  std::vector<std::string> bodies;
  // Hides the fixture's member of the same name. The service holds a raw pointer to it.
  std::unique_ptr<platform::AnalyticsLog> log;
  game::GameData data;
};

TEST_F(AnalyticsSceneTest, TheRunningGameUploadsItsEventsOnlyOnceThePlayerAgrees) {
  Frames(30);
  EXPECT_NE(game::CorvAnalytics::Instance, nullptr);
  EXPECT_EQ(Received(), "") << "no answer yet";
  // Shows that events did exist, so the empty upload above means they were held.
  EXPECT_GT(log->held(), 0u);
  platform::Consent::Settle(true);
  // Uploads finish on other threads, so frames run until no line is left unsent.
  ASSERT_TRUE(PumpUntil([this] { Frames(1); }, [this] { return log->Unsent(1).lines == 0; }));
  EXPECT_NE(Received().find("\"PlaytimeMoreThan(s):40\""), std::string::npos) << Received();
}

}  // namespace
