#include "game/waves/WaveTimer.h"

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
  timer += platform::Time::deltaTime();
  if (!timerText) return;
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(timer));
  timerText->SetText(text);
}

}  // namespace game
