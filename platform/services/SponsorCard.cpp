/*
 * Plays a sponsor card as a rewarded video. Initialize loads the first card, Show opens it and
 * starts the countdown, and Update or Skip ends the view through Finish, which loads the next one.
 */
#include "platform/services/SponsorCard.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"

namespace platform {

void SponsorCard::Awake() {
  if (Instance) {
    gameObject().scene().Destroy(gameObject());
    return;
  }
  Instance = this;
  gameObject().scene().DontDestroyOnLoad(gameObject());
  if (!Installed()) Install(this);
  if (card) card->SetActive(false);
}

// A duplicate destroyed by Awake also comes through here, and the comparisons with this keep it
// from clearing the first copy's registration.
void SponsorCard::OnDestroy() {
  if (Instance == this) Instance = nullptr;
  if (&Current() == this) Install(nullptr);
}

void SponsorCard::Initialize(const std::string& /*appKey*/, ConsentStatus consent) {
  // The answer is stored on repeated calls too, though the service starts only once.
  consent_ = consent;
  if (started_) return;
  started_ = true;
  OnInitialized.Raise();
  Load();
}

void SponsorCard::Load() {
  if (!started_ || loaded_) return;
  loaded_ = true;
  OnAvailabilityChanged.Raise(true);
}

void SponsorCard::Show() {
  if (!IsAvailable()) {
    OnShowFailed.Raise("no sponsor card loaded");
    return;
  }
  playing_ = true;
  loaded_ = false;
  OnAvailabilityChanged.Raise(false);
  remaining_ = countdownSeconds;
  // No countdown shows -1, so the first ShowCountdown writes its text even if the last view ended
  // on the same number.
  shownSeconds_ = -1;
  ShowCountdown();
  if (card) card->SetActive(true);
  OnOpened.Raise();
  // The card earns nothing, so its impression carries no revenue.
  OnImpression.Raise(AdImpression{kNetworkName, std::nullopt});
}

void SponsorCard::Update() {
  if (!playing_) return;
  remaining_ -= Time::unscaledDeltaTime();
  if (remaining_ <= 0.0f) {
    remaining_ = 0.0f;
    Finish(true);
    return;
  }
  ShowCountdown();
}

void SponsorCard::Skip() {
  if (playing_) Finish(false);
}

void SponsorCard::Finish(bool watched) {
  // Both flags are clear while the events run, so a Show from a handler fails unless it calls Load
  // first.
  playing_ = false;
  if (card) card->SetActive(false);
  if (watched) OnRewarded.Raise(RewardedPlacement{kPlacementName, "Coins", 1});
  OnClosed.Raise();
  // The next card is at hand at once.
  Load();
}

void SponsorCard::ShowCountdown() {
  // Rounding up makes 4.2 s left read as 5, and the text is set only when that number changes.
  const int seconds = static_cast<int>(std::ceil(remaining_));
  if (seconds == shownSeconds_ || !countdownText) return;
  shownSeconds_ = seconds;
  countdownText->SetText("Reward in " + std::to_string(seconds) + " s");
}

}  // namespace platform
