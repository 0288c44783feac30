/*
 * Puts a rewarded-ads button in a small world with a scripted video provider and a real token
 * counter, and checks which of its two faces shows and what a tap does. The fixture builds the
 * managers before the button and wires the faces by hand. The tests then set the load state, the
 * token count, the wave or the offer, and run frames before reading the button, which needs one to
 * catch up with a finished load.
 */
#include "game/services/SkipItManager.h"
#include "game/services/AdsManager.h"
#include "game/services/RewardedAdsButton.h"
#include "game/services/RewardedManager.h"
#include "game/waves/EnemyLevelWaves.h"
#include "game/waves/WaveManager.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "support/ScriptedRewardedVideos.h"
#include "support/WorldFixture.h"

namespace {

using game::RewardedAdsButton;
using Reward = game::RewardedManager::RewardType;

class RewardedAdsButtonTest : public testing_support::WorldFixture {
 protected:
  RewardedAdsButtonTest() {
    platform::Scene::BuildScope scope(scene());
    platform::GameObject& ads = Create("AdsManager");
    auto& rewarded = ads.AddComponent<game::RewardedManager>();
    ads.AddComponent<game::AdsManager>().rewardedManager = &rewarded;
    tokens = &Create("SkipIt").AddComponent<game::SkipItManager>();
    waves = &Create("Waves").AddComponent<game::WaveManager>();
    level.Entries.resize(2);
    waves->waves = {&level};
    platform::GameObject& object = Create("Button");
    object.AddComponent<platform::Button>();
    adFace = &Create("Ad Face");
    tokenFace = &Create("Token Face");
    button = &object.AddComponent<RewardedAdsButton>();
    button->rewardType = Reward::CollectDoubleCoins;
    button->adButton = adFace;
    button->skipItButton = tokenFace;
    // No test here completes a video, so each raise counted by this listener comes from a spent
    // token.
    watched = button->OnAdWatched.Listen([this] { ++paidWithTokens; });
  }
  // The consent answer is static state and would otherwise carry over into the next test.
  ~RewardedAdsButtonTest() override { platform::Consent::Reset(); }

  testing_support::SettledConsent consent;
  testing_support::ScriptedRewardedVideos videos;
  game::SkipItManager* tokens = nullptr;
  game::EnemyLevelWaves level;
  game::WaveManager* waves = nullptr;
  RewardedAdsButton* button = nullptr;
  platform::GameObject* adFace = nullptr;
  platform::GameObject* tokenFace = nullptr;
  int paidWithTokens = 0;
  platform::Subscription watched;
};

TEST_F(RewardedAdsButtonTest, WithNoTokenTheVideoFaceIsClickableOnlyWhileAVideoIsLoaded) {
  Frames(1);
  EXPECT_TRUE(adFace->activeSelf());
  EXPECT_FALSE(tokenFace->activeSelf());
  EXPECT_FALSE(button->interactable());
  videos.FinishLoad(true);
  Frames(1);
  ASSERT_TRUE(button->button->Click());
  EXPECT_EQ(videos.shows, 1);
  EXPECT_FALSE(button->interactable());
  // Ends the open video before the world is torn down.
  videos.Skip();
}

TEST_F(RewardedAdsButtonTest, WithTokensATapSpendsOneAndPaysWithoutAVideoUntilTheyRunOut) {
  videos.FinishLoad(true);
  tokens->AddSkipIt(2);
  Frames(1);
  EXPECT_TRUE(tokenFace->activeSelf());
  EXPECT_FALSE(adFace->activeSelf());
  ASSERT_TRUE(button->button->Click());
  EXPECT_EQ(tokens->currentAmount, 1);
  EXPECT_EQ(paidWithTokens, 1);
  EXPECT_EQ(videos.shows, 0);
  ASSERT_TRUE(button->button->Click());
  EXPECT_EQ(paidWithTokens, 2);
  // The count changed to 0: the face and the click follow at once.
  EXPECT_TRUE(adFace->activeSelf());
  // With the count at 0 the same tap takes the video path: shows goes from 0 to 1, while the
  // payments stay at 2 and the count stays at 0 instead of dropping to -1.
  ASSERT_TRUE(button->button->Click());
  EXPECT_EQ(videos.shows, 1);
  EXPECT_EQ(paidWithTokens, 2);
  EXPECT_EQ(tokens->currentAmount, 0);
  videos.Skip();
}

TEST_F(RewardedAdsButtonTest, OnTheLastWaveTheVideoFaceIsNeverClickable) {
  videos.FinishLoad(true);
  // The level has two waves, indices 0 and 1, so 2 is one past the end. A video is loaded and no
  // token is held, which leaves the wave as the one thing that blocks the tap.
  waves->currentWaveIndex = 2;
  ASSERT_TRUE(waves->wasLastWave());
  Frames(3);
  EXPECT_FALSE(button->interactable());
}

TEST_F(RewardedAdsButtonTest, NotOfferedNeitherFacePays) {
  videos.FinishLoad(true);
  button->SetOffered(false);
  Frames(1);
  EXPECT_FALSE(button->interactable());
  // Called directly, past the platform button, so the refusal has to sit in the method itself and
  // not just in the greyed-out click.
  button->ShowRewardedAd();
  tokens->AddSkipIt(1);
  Frames(1);
  EXPECT_FALSE(button->interactable());
  button->UseSkipIt();
  EXPECT_EQ(videos.shows, 0);
  EXPECT_EQ(tokens->currentAmount, 1);
  EXPECT_EQ(paidWithTokens, 0);
}

}  // namespace
