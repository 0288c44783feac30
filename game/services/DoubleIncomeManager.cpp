/*
 * A DoubleIncome reward starts the period, a one-second routine counts it down, and Finish puts
 * the button back. running_ guards against overlapping periods, and the flag on RewardedManager is
 * raised and lowered along with it. A period cut short by disabling the object is cleared in
 * OnDisable instead of Finish.
 */
#include "game/services/DoubleIncomeManager.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "game/services/Corvane.h"
#include "game/services/RewardedManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace game {

namespace {

void SetActive(platform::GameObject* object, bool value) {
  if (object) object->SetActive(value);
}

}  // namespace

void DoubleIncomeManager::Awake() {
  // The authored length is saved here because the countdown uses doubleIncomeTimer up.
  periodSeconds_ = doubleIncomeTimer;
  // Whole minutes only: 300 s reads "5min" and 90 s reads "1min".
  const std::string minutes = std::to_string(static_cast<int>(std::floor(periodSeconds_ / 60.0f))) + "min";
  if (amountOfTimeText) amountOfTimeText->SetText(minutes);
  if (timerText) timerText->SetText(minutes);
}

void DoubleIncomeManager::OnEnable() {
  if (!running_) {
    SetActive(doubleIncomeButton, true);
    SetActive(DoubleIncomeTimerHolder, false);
  }
  Listen(Corvane::OnRewardedAdShown, [this](RewardedManager::RewardType reward) {
    if (reward == RewardedManager::RewardType::DoubleIncome) StartDoubleIncome();
  });
}

void DoubleIncomeManager::OnDisable() {
  // The countdown stops with the object; the flag must not outlive it. The
  // faces are left alone: on a scene load they may be gone already.
  if (!running_) return;
  running_ = false;
  SetFlag(false);
}

void DoubleIncomeManager::StartDoubleIncome() {
  if (running_) return;
  // Set before the routine starts, so a second reward during the period neither restarts nor
  // extends it.
  running_ = true;
  // Every period is as long as authored, not what the last one left.
  doubleIncomeTimer = periodSeconds_;
  SetFlag(true);
  SetActive(doubleIncomeButton, false);
  SetActive(DoubleIncomeTimerHolder, true);
  StartRoutine(Countdown());
}

platform::Routine DoubleIncomeManager::Countdown() {
  while (doubleIncomeTimer > 0.0f) {
    co_await platform::WaitSeconds{1.0f};
    doubleIncomeTimer -= 1.0f;
    // After the first second of a 300 s period, 299 gives 4 minutes and 299 - 240 = 59 seconds,
    // shown as "4m:59s".
    const int minutes = static_cast<int>(std::floor(doubleIncomeTimer / 60.0f));
    const int seconds = static_cast<int>(std::floor(doubleIncomeTimer - 60.0f * static_cast<float>(minutes)));
    char text[32];
    std::snprintf(text, sizeof text, "%dm:%02ds", minutes, seconds < 0 ? 0 : seconds);
    if (timerText) timerText->SetText(text);
  }
  Finish();
}

void DoubleIncomeManager::Finish() {
  running_ = false;
  SetFlag(false);
  SetActive(doubleIncomeButton, true);
  SetActive(DoubleIncomeTimerHolder, false);
}

void DoubleIncomeManager::SetFlag(bool value) const {
  // With no live RewardedManager the flag is skipped, while the countdown and its display carry
  // on.
  if (RewardedManager::Instance) RewardedManager::Instance->EarnDoubleIncome = value;
}

}  // namespace game
