#include "game/waves/SpawnTimer.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "game/economy/OfflineEarnings.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

void SpawnTimer::Awake() {
  Instance = this;
  currentSpawnTime = spawnTime;
}

void SpawnTimer::OnEnable() {
  // The countdown does not catch up on time away; listening keeps the
  // announcement raised for whoever grants offline income later.
  Listen(OfflineEarnings::OnUserReturned, [](OfflineEarnings::TimeSpan, bool) {});
}

void SpawnTimer::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void SpawnTimer::Update() {
  currentSpawnTime -= platform::Time::deltaTime();
  // The surplus of a long frame is dropped: the next countdown is full.
  if (currentSpawnTime <= 0.0f) currentSpawnTime = spawnTime;
  SetCurrentTime(currentSpawnTime);
}

void SpawnTimer::SetCurrentTime(float value) {
  currentTime = value;
  if (timeText) timeText->SetText(Format(value));
  // A countdown with no length is always complete, never NaN.
  if (progressFillImage) progressFillImage->SetFillAmount(spawnTime > 0.0f ? 1.0f - currentTime / spawnTime : 1.0f);
}

std::string SpawnTimer::Format(float seconds) {
  const std::int64_t millis = seconds > 0.0f ? std::llround(static_cast<double>(seconds) * 1000.0) : 0;
  const std::int64_t totalSeconds = millis / 1000;
  const std::int64_t hours = totalSeconds / 3600;
  const std::int64_t minutes = totalSeconds / 60 % 60;
  const std::int64_t secs = totalSeconds % 60;
  char buffer[48];
  if (hours > 0) {
    std::snprintf(buffer, sizeof buffer, "%lldh:%02lldm:%02llds", static_cast<long long>(hours),
                  static_cast<long long>(minutes), static_cast<long long>(secs));
  } else if (minutes > 0) {
    std::snprintf(buffer, sizeof buffer, "%lldm:%02llds", static_cast<long long>(minutes),
                  static_cast<long long>(secs));
  } else {
    std::snprintf(buffer, sizeof buffer, "%llds", static_cast<long long>(secs));
  }
  return buffer;
}

}  // namespace game
