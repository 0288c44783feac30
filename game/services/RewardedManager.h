#pragma once

#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/InstanceSlot.h"

namespace platform {
struct RewardedPlacement;
}

namespace game {

// The rewarded-video flow between the game and the video provider: which
// reward the playing video pays, the game frozen and silent while it plays,
// a reload after a failed show, and the announcement of an earned reward.
// One copy, kept across scene loads.
class RewardedManager : public platform::Behaviour {
 public:
  enum class RewardType : std::int32_t { None = 0, CollectDoubleCoins = 1, DoubleIncome = 2 };
  using RewardedAdsDelegate = platform::Event<RewardType>;

  static inline platform::InstanceSlot<RewardedManager> Instance;
  // The player earned the reward; raised before the video's close.
  static inline platform::WorldLived<RewardedAdsDelegate> OnRewardedAdShown;
  // A show failed, or broke off; nothing was paid.
  static inline platform::WorldLived<RewardedAdsDelegate> OnRewardedAdFailed;
  // A video closed, paid or not.
  static inline platform::WorldLived<RewardedAdsDelegate> OnRewardedAdClosed;

  // After a failed show: the reload is asked for after the first wait, and
  // further failures are ignored until the second has passed too.
  static constexpr float kReloadDelay = 1.0f;
  static constexpr float kRetryHold = 3.0f;

  // A double-income period is running.
  bool EarnDoubleIncome = false;
  // What the pending or playing video pays; None a frame after it paid.
  RewardType currentRewardType = RewardType::None;
  // The provider's start is listened for (once per launch).
  bool init = false;
  // A reload after a failed show is under way.
  bool isTrying = false;

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

  // Plays a video paying `reward` if one is loaded; otherwise does nothing.
  void ShowRewarded(RewardType reward);
  bool IsRewardedVideoAvailable() const;
  void Init();
  void UserRewarded();

  // A video is open: the game's time and volume are held at 0.
  bool videoOpen() const { return open_; }

 private:
  void ListenToVideos();
  void Opened();
  void Closed();
  void ShowFailed();
  void Rewarded(const platform::RewardedPlacement& placement);
  void RestoreGame();
  platform::Routine Reload();
  platform::Routine ForgetReward();

  bool listening_ = false;
  bool open_ = false;
  // Set when a video is asked to play, used up by its one reward.
  bool rewardDue_ = false;
  float heldTimeScale_ = 1.0f;
  float heldVolume_ = 1.0f;
};

}  // namespace game
