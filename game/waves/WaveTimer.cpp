/*
 * Counts the running time of a wave between its start and end events and writes it to the label
 * when the whole second changes.
 */
#include "game/waves/WaveTimer.h"

#include <cmath>
#include <cstdio>

#include "game/waves/WaveManager.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"

namespace game {

void WaveTimer::OnEnable() {
  Listen(WaveManager::OnWaveStart, [this] { WaveStart(); });
  Listen(WaveManager::OnWaveEnd, [this] { WaveEnd(); });
}

void WaveTimer::Update() {
  if (!time) return;
  // Counts on even without a label.
  timer += platform::Time::deltaTime();
  if (!timerText) return;
  const long second = std::isfinite(timer) && timer > 0.0f ? static_cast<long>(timer) : 0;
  // WaveStart sets shownSecond_ to -1, which no time matches, so a new wave writes its label on
  // the first update.
  if (second == shownSecond_) return;
  shownSecond_ = second;
  timerText->SetText(Format(timer).data());
}

WaveTimer::Label WaveTimer::Format(float seconds) {
  // Capped at 999:59, so a wave left running for days still fits the label.
  constexpr long kMaxSeconds = 999L * 60L + 59L;
  // Bounded before the cast, since converting a float too large for a long is undefined. 65.9
  // becomes 65 and shows "1:05".
  long whole = std::isfinite(seconds) && seconds > 0.0f ? static_cast<long>(std::fmin(seconds, 1e9f)) : 0;
  if (whole > kMaxSeconds) whole = kMaxSeconds;
  const int minutes = static_cast<int>(whole / 60) % 1000;
  const int rest = static_cast<int>(whole % 60);
  Label label{};
  std::snprintf(label.data(), label.size(), "%d:%02d", minutes, rest);
  return label;
}

}  // namespace game
