/*
 * Keeps the kill count and the wave's total, and turns them into a share from 0 to 1. Changes made
 * through its methods push the new share to the wave bar, if there is one.
 */
#include "game/waves/WaveProgressCounter.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "game/waves/WaveProgress.h"

namespace game {

void WaveProgressCounter::SetMaxAmount(int value) {
  maxAmount = value;
  currentAmount = 0.0f;
  ShowProgress();
}

// Keeps the kills so far, so the bar can fall back: 5 of 10 is 50%, and 10 more zombies make it
// 25%.
void WaveProgressCounter::AddMaxAmount(int value) {
  maxAmount += value;
  ShowProgress();
}

void WaveProgressCounter::AddProgress() {
  currentAmount += 1.0f;
  ShowProgress();
}

float WaveProgressCounter::Progress() const {
  return maxAmount > 0 ? std::min(currentAmount / static_cast<float>(maxAmount), 1.0f) : 0.0f;
}

std::string WaveProgressCounter::GetProgressText() const {
  std::string text;
  WriteProgressText(text);
  return text;
}

void WaveProgressCounter::WriteProgressText(std::string& out) const {
  // Fixed point with no decimals: halves round away from zero.
  char number[24];
  // 1 kill of 8 gives 12.5, which is written as 13.
  const auto written = std::to_chars(number, number + sizeof number, std::lround(Progress() * 100.0f));
  out.assign(clearText);
  out.append(number, written.ptr);
  out += '%';
}

void WaveProgressCounter::ShowProgress() const {
  if (WaveProgress::Instance) WaveProgress::Instance->SetFillImageSmooth(Progress());
}

}  // namespace game
