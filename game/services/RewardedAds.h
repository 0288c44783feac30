#pragma once

#include <cstdint>

#include "platform/core/Event.h"

namespace game {

// Rewarded videos as the game asks for them: whether one can be shown, and
// a request to show one for a reward. A completed view is announced on
// OnRewardedAdShown with the reward it pays. Until an ads service is wired
// in, the installed default has no video to show, so nothing is ever paid.
class RewardedAds {
 public:
  enum class RewardType : std::int32_t { None = 0, CollectDoubleCoins = 1 };
  using RewardedAdsDelegate = platform::Event<RewardType>;

  static inline RewardedAdsDelegate OnRewardedAdShown;
  // The installed service; not owned. None: Current() is the default.
  static inline RewardedAds* Instance = nullptr;

  RewardedAds() = default;
  RewardedAds(const RewardedAds&) = delete;
  RewardedAds& operator=(const RewardedAds&) = delete;
  virtual ~RewardedAds() = default;

  virtual bool IsRewardedVideoAvailable() const { return false; }
  // Does nothing when no video is available.
  virtual void ShowRewarded(RewardType /*reward*/) {}

  // The installed service, or the default one.
  static RewardedAds& Current();
};

}  // namespace game
