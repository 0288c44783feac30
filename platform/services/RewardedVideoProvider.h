#pragma once

#include <optional>
#include <string>

#include "platform/core/Event.h"
#include "platform/services/Consent.h"

namespace platform {

// What a completed view pays, as its placement describes it.
struct RewardedPlacement {
  std::string name;
  std::string rewardName;
  int rewardAmount = 0;
};

// One shown video as the network reports it: who served it and, when the
// network says, what it earned in US dollars.
struct AdImpression {
  std::string adNetwork;
  std::optional<double> revenue;
};

// A source of rewarded videos. Every event is raised on the main thread.
// A view runs OnOpened, then OnRewarded if it was watched to the end, then
// OnClosed; a show that cannot start, or breaks off, raises OnShowFailed
// instead of closing.
class RewardedVideoProvider {
 public:
  RewardedVideoProvider() = default;
  RewardedVideoProvider(const RewardedVideoProvider&) = delete;
  RewardedVideoProvider& operator=(const RewardedVideoProvider&) = delete;
  virtual ~RewardedVideoProvider();

  // Starts the service with the application's key and the player's privacy
  // answer (personalised videos only when it is Granted); OnInitialized
  // follows once it is ready.
  virtual void Initialize(const std::string& appKey, ConsentStatus consent) = 0;
  // Asks for the next video; OnAvailabilityChanged tells when it is there.
  virtual void Load() = 0;
  virtual bool IsAvailable() const = 0;
  // Plays the loaded video; without one, raises OnShowFailed.
  virtual void Show() = 0;
  // The mediation's name, which business reports carry.
  virtual std::string Name() const = 0;

  Event<> OnInitialized;
  Event<bool> OnAvailabilityChanged;
  Event<> OnOpened;
  Event<> OnClosed;
  Event<RewardedPlacement> OnRewarded;
  Event<std::string> OnShowFailed;
  Event<AdImpression> OnImpression;

  // The installed provider, else one that never has a video.
  static RewardedVideoProvider& Current();
  // Not owned; null goes back to the default. The provider uninstalls
  // itself when it is destroyed while installed.
  static void Install(RewardedVideoProvider* provider);
  static bool Installed() { return installed_ != nullptr; }

 private:
  static inline RewardedVideoProvider* installed_ = nullptr;
};

}  // namespace platform
