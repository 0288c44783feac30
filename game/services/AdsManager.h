#pragma once

#include <cstdint>
#include <string>

#include "game/services/RemoteConfigManager.h"
#include "game/services/RewardedManager.h"
#include "platform/core/Behaviour.h"
#include "platform/core/InstanceSlot.h"

namespace platform {
struct AdImpression;
}

namespace game {

// Starts the video provider once the player's privacy answer is settled,
// handing it that answer, and is the game's entry point for showing a
// rewarded video. One copy, kept across scene loads.
class AdsManager : public platform::Behaviour {
 public:
  static inline platform::InstanceSlot<AdsManager> Instance;
  // Revenue in dollars becomes whole cents after this nudge, so a revenue
  // that is not exact in binary (0.29) is not truncated a cent short.
  static constexpr double kCentsEpsilon = 1e-6;

  // From the service settings when the manager wakes.
  std::string AndroidAppKey;
  std::string iOSAppKey;
  RewardedManager* rewardedManager = nullptr;
  bool isInitialized = false;
  // The remote configuration's ad frequency, kept for the ads; nothing in
  // the game reads it yet. 0 until a record arrives.
  float adFrequency = 0.0f;

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

  // Does nothing before the privacy answer is settled, and after the first start.
  void Init();
  void ShowReward(RewardedManager::RewardType reward);

  // Whole US cents of a revenue in dollars; 0 for a revenue that is not a
  // positive finite amount.
  static std::int32_t ImpressionCents(double revenueDollars);

 private:
  void Impression(const platform::AdImpression& impression);
  void RemoteValuesFetched(const RemoteConfigManager::BalanceOptions& options);
};

}  // namespace game
