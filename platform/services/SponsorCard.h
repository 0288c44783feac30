#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/InstanceSlot.h"
#include "platform/services/RewardedVideoProvider.h"

namespace platform {

class GameObject;
class Text;

// The desktop's rewarded video: a full-window card of the game's sponsor
// with a countdown, drawn by the interface like any page, so headless runs
// and screenshots show it. It needs no network: once started, a card is
// always loaded. Watching the countdown to its end pays; Skip closes it
// without a reward. The countdown runs in real time, since the game's time
// stands still while a video plays.
class SponsorCard : public Behaviour, public RewardedVideoProvider {
 public:
  static inline InstanceSlot<SponsorCard> Instance;
  static constexpr const char* kNetworkName = "SponsorCard";
  static constexpr const char* kPlacementName = "DefaultRewardedVideo";

  float countdownSeconds = 5.0f;
  // The card, hidden until a view opens.
  GameObject* card = nullptr;
  Text* countdownText = nullptr;

  // The first copy installs itself as the provider unless one is installed
  // already (a test's); later copies of a reloaded scene remove themselves.
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  void Initialize(const std::string& appKey, ConsentStatus consent) override;
  void Load() override;
  bool IsAvailable() const override { return started_ && loaded_ && !playing_; }
  void Show() override;
  std::string Name() const override { return kNetworkName; }

  // The card's Skip button: the view ends with no reward.
  void Skip();

  bool playing() const { return playing_; }
  ConsentStatus consent() const { return consent_; }
  float remainingSeconds() const { return remaining_; }

 private:
  void Finish(bool watched);
  void ShowCountdown();

  bool started_ = false;
  bool loaded_ = false;
  bool playing_ = false;
  float remaining_ = 0.0f;
  int shownSeconds_ = -1;
  ConsentStatus consent_ = ConsentStatus::Unsettled;
};

}  // namespace platform
