/*
 * Turns the video provider's events into rewards and stops the game's time and sound while a video
 * is open. Init waits for the provider's start, and ListenToVideos then subscribes to its view
 * events. ShowRewarded arms rewardDue_, which the first Rewarded call uses up. Opened saves volume
 * and time scale, and Closed or ShowFailed restores them through RestoreGame, with open_ telling
 * whether saved values are pending.
 */
#include "game/services/RewardedManager.h"

#include "game/services/CorvAnalytics.h"
#include "game/services/PrivacyManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/services/RewardedVideoProvider.h"

namespace game {

namespace {

platform::RewardedVideoProvider& Videos() { return platform::RewardedVideoProvider::Current(); }

}  // namespace

void RewardedManager::Awake() {
  if (Instance) {
    // Removes this component alone and leaves its object in place.
    gameObject().scene().Destroy(*this);
    return;
  }
  Instance = this;
  gameObject().scene().DontDestroyOnLoad(gameObject());
}

void RewardedManager::OnEnable() {
  if (Instance != this) return;
  Listen(PrivacyManager::OnInitialize, [this] { Init(); });
  Init();
}

void RewardedManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void RewardedManager::Init() {
  // OnEnable calls Init directly and also from its listener, and the subscription below lasts
  // until destruction, so it must be made only once.
  if (init) return;
  init = true;
  ListenUntilDestroyed(Videos().OnInitialized, [this] { ListenToVideos(); });
}

void RewardedManager::ListenToVideos() {
  // A provider that reports its start again must not pay twice per view.
  if (listening_) return;
  listening_ = true;
  platform::RewardedVideoProvider& videos = Videos();
  ListenUntilDestroyed(videos.OnOpened, [this] { Opened(); });
  ListenUntilDestroyed(videos.OnClosed, [this] { Closed(); });
  ListenUntilDestroyed(videos.OnShowFailed, [this](const std::string&) { ShowFailed(); });
  ListenUntilDestroyed(videos.OnRewarded, [this](const platform::RewardedPlacement& placement) { Rewarded(placement); });
}

bool RewardedManager::IsRewardedVideoAvailable() const { return listening_ && !open_ && Videos().IsAvailable(); }

void RewardedManager::ShowRewarded(RewardType reward) {
  currentRewardType = reward;
  if (!IsRewardedVideoAvailable()) return;
  // Armed before Show, so an event raised from within that call already finds it set.
  rewardDue_ = true;
  Videos().Show();
}

void RewardedManager::Opened() {
  // Without this check a second opening report would save volume 0 and time scale 0 as the values
  // to restore.
  if (!open_) {
    // What was in force when the video opened comes back after it: a
    // paused game stays paused and a muted player stays muted.
    heldTimeScale_ = platform::Time::timeScale();
    heldVolume_ = platform::AudioListener::volume();
    open_ = true;
  }
  platform::AudioListener::SetVolume(0.0f);
  platform::Time::SetTimeScale(0.0f);
}

void RewardedManager::Closed() {
  RestoreGame();
  // A view that closes unrewarded leaves nothing armed for a later report to pay.
  rewardDue_ = false;
  OnRewardedAdClosed.Raise(currentRewardType);
}

void RewardedManager::ShowFailed() {
  RestoreGame();
  rewardDue_ = false;
  OnRewardedAdFailed.Raise(currentRewardType);
  // Real time: the failed video may have left the game's time at 0.
  if (!isTrying) StartRoutine(Reload());
}

void RewardedManager::RestoreGame() {
  // A video that failed before opening has saved nothing, so there is nothing to put back.
  if (!open_) return;
  open_ = false;
  platform::AudioListener::SetVolume(heldVolume_);
  platform::Time::SetTimeScale(heldTimeScale_);
}

platform::Routine RewardedManager::Reload() {
  // Stays set through both waits, so further failures in that time do not start more reloads.
  isTrying = true;
  co_await platform::WaitRealSeconds{kReloadDelay};
  Videos().Load();
  co_await platform::WaitRealSeconds{kRetryHold};
  isTrying = false;
}

void RewardedManager::Rewarded(const platform::RewardedPlacement& placement) {
  // Only the view asked for pays, and only once.
  if (!rewardDue_) return;
  rewardDue_ = false;
  UserRewarded();
  CorvAnalytics::Business("USD", placement.rewardAmount, "Currency", "RewardedVideo", Videos().Name());
}

void RewardedManager::UserRewarded() {
  OnRewardedAdShown.Raise(currentRewardType);
  StartRoutine(ForgetReward());
}

platform::Routine RewardedManager::ForgetReward() {
  // The type is kept until the frame ends, so a close reported in the same frame as the reward
  // still names what was paid.
  co_await platform::EndOfFrame{};
  currentRewardType = RewardType::None;
}

}  // namespace game
