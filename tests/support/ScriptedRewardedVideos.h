#pragma once

#include <optional>
#include <string>

#include "platform/services/Consent.h"
#include "platform/services/RewardedVideoProvider.h"

namespace testing_support {

// A rewarded-video provider that does what the test says, when it says:
// a load finishes or fails, a playing video completes, is skipped or breaks
// off. Installed for as long as it lives; it records what was asked of it.
class ScriptedRewardedVideos final : public platform::RewardedVideoProvider {
 public:
  ScriptedRewardedVideos() { Install(this); }

  void Initialize(const std::string& key, platform::ConsentStatus status) override {
    appKey = key;
    consent = status;
    ++starts;
    OnInitialized.Raise();
  }
  void Load() override { ++loads; }
  bool IsAvailable() const override { return loaded_; }
  void Show() override {
    ++shows;
    if (!loaded_) {
      OnShowFailed.Raise("no video loaded");
      return;
    }
    loaded_ = false;
    playing_ = true;
    OnOpened.Raise();
  }
  std::string Name() const override { return "Scripted"; }

  // Cues.
  void FinishLoad(bool loaded) {
    loaded_ = loaded;
    OnAvailabilityChanged.Raise(loaded);
  }
  void Complete(int amount = 1) {
    playing_ = false;
    OnRewarded.Raise(platform::RewardedPlacement{"Placement", "Coins", amount});
    OnClosed.Raise();
  }
  void Skip() {
    playing_ = false;
    OnClosed.Raise();
  }
  void FailMidShow() {
    playing_ = false;
    OnShowFailed.Raise("playback broke off");
  }
  void Impression(const std::string& network, std::optional<double> revenue) {
    OnImpression.Raise(platform::AdImpression{network, revenue});
  }

  bool playing() const { return playing_; }

  std::string appKey;
  platform::ConsentStatus consent = platform::ConsentStatus::Unsettled;
  int starts = 0;
  int loads = 0;
  int shows = 0;

 private:
  bool loaded_ = false;
  bool playing_ = false;
};

// The player's privacy answer for one test, back to unsettled after it.
class SettledConsent {
 public:
  explicit SettledConsent(bool granted = true) {
    platform::Consent::Reset();
    platform::Consent::Settle(granted);
  }
  ~SettledConsent() { platform::Consent::Reset(); }
  SettledConsent(const SettledConsent&) = delete;
  SettledConsent& operator=(const SettledConsent&) = delete;
};

}  // namespace testing_support
