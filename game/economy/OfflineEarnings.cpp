/*
 * Two separate flows meet here. Pausing or quitting writes the current moment to the settings
 * store, and resuming reads it back, limits the difference and raises it through OnUserReturned.
 * The popup works from the static TotalIncome instead: AddToTotalIncome raises it, SetEarningsText
 * draws it, and CloseMenu passes it to the coin counter and clears it. The measured time is only
 * announced and is not turned into income here.
 */
#include "game/economy/OfflineEarnings.h"

#include <algorithm>
#include <chrono>

#include "game/economy/CoinsCounter.h"
#include "game/economy/NumberShortener.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/store/Settings.h"
#include "platform/ui/Text.h"

namespace game {

void OfflineEarnings::Awake() { Instance = this; }

void OfflineEarnings::Start() {
  SetEarningsText();
  // Kept across scene loads; the new scene's popup shows the same income.
  ListenUntilDestroyed(world().sceneLoaded(), [this](int) { SetEarningsText(); });
}

void OfflineEarnings::OnDestroy() {
  // A newer instance may already hold the slot, so only the current holder empties it.
  if (Instance == this) Instance = nullptr;
}

void OfflineEarnings::OnApplicationPause(bool paused) {
  if (platform::Time::time() < kStartupIgnoreSeconds) return;
  if (paused) {
    StoreCurrentTime();
  } else {
    UserComesBack();
  }
}

void OfflineEarnings::OnApplicationQuit() { StoreCurrentTime(); }

// The sum is kept even when no popup or world is found; a popup that starts later draws it in
// Start.
void OfflineEarnings::AddToTotalIncome(float income) {
  TotalIncome += income;
  if (!Instance) {
    if (platform::World* world = platform::World::TryCurrent()) {
      Instance = world->scene().FindObjectOfType<OfflineEarnings>(true);
    }
  }
  if (Instance) Instance->SetEarningsText();
}

void OfflineEarnings::SetEarningsText() {
  if (earningsText) earningsText->SetText("$" + NumberShortener::ConvertIntoWriting(TotalIncome, 2));
  if (earningsCanvas) earningsCanvas->SetActive(TotalIncome > 0.0f);
  if (scaleDownImage) scaleDownImage->SetLocalScale(platform::Vector3::one());
}

void OfflineEarnings::CloseMenu() {
  // Stays set until Close has finished, so a second press during the shrink cannot bank the income
  // again.
  if (clicked) return;
  clicked = true;
  // Must come before the reset below, or the flight would be asked for 0.
  CoinsCounter::RequestBankingFlight(TotalIncome);
  StartRoutine(Close());
  TotalIncome = 0.0f;
}

platform::Routine OfflineEarnings::Close() {
  float elapsed = 0.0f;
  if (scaleDownImage) scaleDownImage->SetLocalScale(platform::Vector3::one());
  while (elapsed < kCloseSeconds) {
    // The scale follows elapsed time, not frames: 0.0625 s of the 0.25 s gives 0.75. A scale of 0
    // need not be drawn, because the canvas is hidden afterwards; SetEarningsText restores full
    // size.
    const float scale = platform::Mathf::Lerp(1.0f, 0.0f, elapsed / kCloseSeconds);
    if (scaleDownImage) scaleDownImage->SetLocalScale({scale, scale, scale});
    co_await platform::EndOfFrame{};
    elapsed += platform::Time::deltaTime();
  }
  if (earningsCanvas) earningsCanvas->SetActive(false);
  clicked = false;
}

void OfflineEarnings::StoreCurrentTime() {
  platform::SettingsStore& store = platform::Settings::Store();
  store.SetString(kLastQuitTimeKey, IsoUtcTime::Format(utcNow()));
  store.Save();
}

void OfflineEarnings::UserComesBack() {
  const TimeSpan away = CalculateTimeDifference();
  const double seconds = std::chrono::duration<double>(away).count();
  // Strictly longer: with the default of 60, exactly 60 s away gives false.
  OnUserReturned.Raise(away, seconds > static_cast<double>(showMenuAfterSeconds));
}

OfflineEarnings::TimeSpan OfflineEarnings::CalculateTimeDifference() const {
  const platform::SettingsStore& store = platform::Settings::Store();
  if (!store.HasKey(kLastQuitTimeKey)) return TimeSpan::zero();
  const std::string stored = store.GetString(kLastQuitTimeKey);
  const std::optional<IsoUtcTime::Moment> then = IsoUtcTime::Parse(stored);
  if (!then) {
    platform::Log::Warning("Stored {0} \"{1}\" is not a time; counting no time away", kLastQuitTimeKey, stored);
    return TimeSpan::zero();
  }
  // Stored at 12:00 and resumed at 15:00 gives two hours; resumed at 11:50 gives zero, not minus
  // ten minutes.
  return std::clamp(utcNow() - *then, TimeSpan::zero(), kMaxTimeAway);
}

}  // namespace game
