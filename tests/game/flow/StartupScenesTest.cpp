// The app's start as the window and --headless make it: the start-up scene,
// then the game scene under its terms page.
#include "game/flow/StartupScenes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "game/economy/Player.h"
#include "game/economy/SaveKeys.h"
#include "game/flow/GameData.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameScene.h"
#include "game/flow/MainMenuManager.h"
#include "game/flow/Tutorial.h"
#include "game/services/PrivacyManager.h"
#include "game/waves/WaveManager.h"
#include "platform/core/Time.h"
#include "platform/services/AnalyticsService.h"
#include "platform/input/InputSystem.h"
#include "platform/services/Consent.h"
#include "platform/services/ServiceSettings.h"
#include "platform/ui/RectTransform.h"
#include "support/LoopbackServer.h"
#include "support/WorldFixture.h"

namespace {

using game::PrivacyManager;
using game::SaveKeys;
using platform::Vector2;

// Starts the app's scenes with chosen look-up addresses and follows the terms page when it is
// unanswered, accepted, declined or already answered in the store. Start() installs the addresses
// and brings up the scenes, frames then let the look-ups end and the page appear, and Press()
// answers through the pointer. What a test stores must be in place before Start(). The helpers
// that read managers go through their static instances, so they are valid only after it.
class StartupScenesTest : public testing_support::WorldFixture {
 protected:
  // Addresses and consent are static; left alone, one test's loopback server or its Granted answer
  // would carry over into the next.
  ~StartupScenesTest() override {
    platform::ServiceSettings::Install({});
    platform::Consent::Reset();
  }

  // The addresses go in before the scenes start, so the look-ups find them. The default argument
  // means no addresses at all.
  void Start(platform::ServiceSettings services = {}) {
    platform::ServiceSettings::Install(std::move(services));
    std::string error;
    ASSERT_TRUE(game::StartupScenes::Start(world, data, game::GameData::DefaultFolder(), &error)) << error;
  }
  // For waits on a real network bound: unpaced frames could run through three seconds of game time
  // long before the look-up gives up on the real clock.
  void PacedFrames(int count) {
    for (int i = 0; i < count; ++i) {
      Frames(1);
      testing_support::PaceFrame();
    }
  }
  // A name that is not in the scene counts as inactive, so a misspelt one would satisfy
  // EXPECT_FALSE. An object under a switched-off parent is inactive too.
  bool Active(const std::string& name) {
    const platform::GameObject* found = scene().Find(name);
    return found && found->activeInHierarchy();
  }
  // Presses at the middle of the object's rectangle, as a player would. The frame between down and
  // up lets the input system see two separate events.
  void Press(const std::string& name) {
    platform::GameObject* object = scene().Find(name);
    ASSERT_NE(object, nullptr) << name;
    const Vector2 at = object->GetComponent<platform::RectTransform>()->ScreenRect().center();
    platform::InputSystem& input = platform::InputSystem::Of(world);
    input.PointerDown(at);
    Frames(1);
    input.PointerUp(at);
    Frames(2);
  }
  bool TermsShown() { return PrivacyManager::Instance->firstLaunchOption->activeSelf(); }
  game::LevelState::PageState Page() { return game::GameManager::Instance->currentPageState; }

  game::GameData data;
};

TEST_F(StartupScenesTest, AnUnansweredLookUpOpensTheGameUnderTheTermsPageAndTheGuideFollowsAccept) {
  testing_support::LoopbackServer lookups;
  lookups.Answer("/ip", 200, "203.0.113.7");
  // This path contains the address the first look-up returned, so it is reached only if that
  // answer was used. It never replies, which leaves the time bound as the one way out.
  lookups.Hang("/geo/203.0.113.7/json/");
  lookups.Start();
  platform::ServiceSettings services;
  services.ipEchoUrl = lookups.Url("/ip");
  services.geolocationUrl = lookups.Url("/geo");
  Start(services);

  // Within the look-up's 2 s bound and a second more.
  PacedFrames(3 * 60);
  ASSERT_TRUE(TermsShown());
  ASSERT_NE(game::MainMenuManager::Instance, nullptr);
  EXPECT_TRUE(Active("Menu"));
  // Showing the page must not store an answer by itself.
  EXPECT_FALSE(store.HasKey(SaveKeys::consentKey));
  // The stored progress waits for the answer, and the guide with it.
  EXPECT_TRUE(Active("Load Cover"));
  EXPECT_FALSE(Active("Tutorial Intro"));

  Press("Accept");
  Seconds(PrivacyManager::kHideDelaySeconds + 0.1f);
  EXPECT_FALSE(TermsShown());
  EXPECT_EQ(platform::Consent::Status(), platform::ConsentStatus::Granted);
  EXPECT_TRUE(Active("Tutorial Intro")) << "a first launch goes on to the guide";
  Press("Tutorial Start");
  EXPECT_FALSE(Active("Tutorial Intro"));
  EXPECT_TRUE(Active("Gameplay Tutorial"));
}

// What a first start has done so far, all of it game time's work.
struct Progress {
  double clock;
  int page;
  int waveIndex;
  int levelIndex;
  float money;
  std::int32_t guideStep;
  std::size_t events;
  // The defaulted comparison covers every field, so one added later joins the check without
  // further work.
  bool operator==(const Progress&) const = default;
};

TEST_F(StartupScenesTest, NothingPlaysBehindTheUnansweredQuestionAndDeclineStartsTheGuide) {
  // The list of sent events is static and may still hold those of an earlier test.
  platform::AnalyticsService::ClearSent();
  Start();  // no addresses: the region is unknown, so the player is asked
  auto& tutorial = *scene().FindObjectOfType<game::Tutorial>(true);
  const auto progress = [&tutorial] {
    return Progress{platform::Time::timeAsDouble(),
                    static_cast<int>(game::GameManager::Instance->currentPageState),
                    game::WaveManager::Instance->currentWaveIndex,
                    game::WaveManager::Instance->currentLevelIndex,
                    game::Player::Instance->money,
                    tutorial.eventStep,
                    platform::AnalyticsService::Sent().size()};
  };
  Frames(10);  // the look-ups fail at once, and the page is up
  ASSERT_TRUE(TermsShown());
  // Taken once the page is up; the 600 frames that follow are ten seconds at 60 frames a second,
  // ample for a stray timer or wave to show itself.
  const Progress before = progress();
  Frames(600);
  ASSERT_TRUE(TermsShown());
  EXPECT_EQ(progress(), before) << "no game time, no guide, no wave and no purse behind the page";
  // Equal snapshots would also match if something had run before the first one; these absolute
  // values rule that out.
  EXPECT_EQ(before.clock, 0.0);
  EXPECT_EQ(before.money, 0.0f);
  EXPECT_EQ(before.page, static_cast<int>(game::LevelState::PageState::MainMenu));

  Press("Decline");
  EXPECT_EQ(platform::Consent::Status(), platform::ConsentStatus::Refused);
  // The fallback of -1 tells a stored refusal, 0, from a key that was never written.
  EXPECT_EQ(store.GetInt(SaveKeys::consentKey, -1), 0);
  Seconds(PrivacyManager::kHideDelaySeconds + 0.1f);
  EXPECT_FALSE(TermsShown());
  EXPECT_GT(platform::Time::timeAsDouble(), 1.0);
  EXPECT_TRUE(Active("Tutorial Intro")) << "the guide starts once the player has answered";
  // The guide runs on the Play page, so a first launch does not stop at the main menu.
  EXPECT_EQ(game::GameManager::Instance->currentPageState, game::LevelState::PageState::Play);
  EXPECT_FLOAT_EQ(game::Player::Instance->money, static_cast<float>(data.tutorial().startMoney));
}

TEST_F(StartupScenesTest, AStoredAnswerOpensOnTheMainMenuFromTheFirstFrame) {
  store.SetInt(SaveKeys::consentKey, 1);
  // Both keys are needed: the first keeps the terms page away, and without this one the guide
  // would open in place of the menu.
  store.SetInt(SaveKeys::tutorialPlayedKey, 1);
  Start();
  ASSERT_NE(game::GameManager::Instance, nullptr) << "the game scene is there before the first frame";
  Frames(1);
  EXPECT_FALSE(TermsShown());
  EXPECT_EQ(platform::Consent::Status(), platform::ConsentStatus::Granted);
  Seconds(game::GameScene::kSettleSeconds);
  EXPECT_EQ(Page(), game::LevelState::PageState::MainMenu);
  Press("Play");
  EXPECT_EQ(Page(), game::LevelState::PageState::Play);
}

}  // namespace
