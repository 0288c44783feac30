#pragma once

#include "game/services/RewardedManager.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/InstanceSlot.h"

namespace game {

// The game scripts' side of the rewarded videos: the earned reward raised
// again on an event of its own, so listeners need not know the manager.
// One copy, kept across scene loads.
class Corvane : public platform::Behaviour {
 public:
  using RewardedAdsDelegate = platform::Event<RewardedManager::RewardType>;

  static inline platform::InstanceSlot<Corvane> Instance;
  static inline platform::WorldLived<RewardedAdsDelegate> OnRewardedAdShown;

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

  void RewardSuccess(RewardedManager::RewardType reward);

  // The rating prompt's review request; nothing when no prompt is alive.
  static void ShowRateUs();
};

}  // namespace game
