/*
 * Keeps the play screen's wave label and bar in step with the wave events. A new kill share is
 * stored as the target and a single routine moves the bar towards it, re-reading the target each
 * frame. Wave start and end stop that routine and set the bar directly, to empty or to the stored
 * target.
 */
#include "game/waves/WaveProgress.h"

#include <cmath>
#include <limits>
#include <string>

#include "game/waves/WaveManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

// Subscribed until destroyed rather than while enabled, so a hidden play
// screen still resets for the next wave.
void WaveProgress::Awake() {
  Instance = this;
  ListenUntilDestroyed(WaveManager::OnWaveStart, [this] { WaveStart(); });
  ListenUntilDestroyed(WaveManager::OnWaveEnd, [this] { WaveEnd(); });
}

void WaveProgress::Start() { waveManager = WaveManager::Instance; }

void WaveProgress::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void WaveProgress::WaveStart() {
  StopAllRoutines();
  // A stopped routine never reaches its own reset, and a flag left true would make the next Fill
  // return at once.
  isLerping = false;
  // The event can arrive before Start has filled waveManager.
  const WaveManager* manager = waveManager ? waveManager : WaveManager::Instance;
  if (waveText) waveText->SetText(MapAndWave(manager));
  _currentWaveProgress = 0.0f;
  if (waveProgressImage) waveProgressImage->SetFillAmount(0.0f);
}

std::string WaveProgress::MapAndWave(const WaveManager* manager) {
  const std::int32_t map = manager ? manager->currentLevelIndex : 0;
  const std::int32_t wave = manager ? manager->currentWaveIndex : 0;
  return "Map " + std::to_string(map + 1) + " \u00B7 Wave " + std::to_string(wave + 1);
}

void WaveProgress::WaveEnd() {
  StopAllRoutines();
  isLerping = false;
  if (waveProgressImage) waveProgressImage->SetFillAmount(_currentWaveProgress);
}

void WaveProgress::SetFillImageSmooth(float value) {
  _currentWaveProgress = value;
  // A hidden screen only stores the target, which WaveEnd can still show.
  if (gameObject().activeInHierarchy()) StartRoutine(Fill());
}

platform::Routine WaveProgress::Fill() {
  if (isLerping || !waveProgressImage) co_return;
  isLerping = true;
  for (;;) {
    const float fill = waveProgressImage->fillAmount();
    const float distance = std::fabs(fill - _currentWaveProgress);
    if (distance <= std::numeric_limits<float>::denorm_min()) break;
    // At 0.25 per second and a 0.02 s frame the bar moves 0.005.
    const float step = fillSpeed * platform::Time::deltaTime();
    waveProgressImage->SetFillAmount(distance <= step ? _currentWaveProgress
                                                      : fill + (fill < _currentWaveProgress ? step : -step));
    co_await platform::NextFrame{};
  }
  isLerping = false;
}

}  // namespace game
