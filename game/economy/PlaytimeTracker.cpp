#include "game/economy/PlaytimeTracker.h"

#include <cmath>
#include <cstdio>

#include "game/economy/SaveManager.h"
#include "platform/core/Time.h"
#include "platform/store/Settings.h"
#include "platform/ui/Text.h"

namespace game {

void PlaytimeTracker::Awake() { totalPlaytime = platform::Settings::Store().GetFloat(kTotalPlaytimeKey, 0.0f); }

void PlaytimeTracker::OnEnable() {
  Listen(SaveManager::OnSave, [this] { Save(); });
}

void PlaytimeTracker::Update() {
  sessionPlaytime += platform::Time::deltaTime();
  UpdateText();
}

void PlaytimeTracker::Save() {
  totalPlaytime += sessionPlaytime;
  platform::SettingsStore& store = platform::Settings::Store();
  store.SetFloat(kTotalPlaytimeKey, totalPlaytime);
  store.Save();
  sessionPlaytime = 0.0f;
}

std::string PlaytimeTracker::Format(float seconds) {
  const double t = seconds > 0.0f ? static_cast<double>(seconds) : 0.0;
  const auto hours = static_cast<long long>(std::floor(t / 3600.0));
  const auto minutes = static_cast<int>(std::floor(std::fmod(t, 3600.0) / 60.0));
  const auto wholeSeconds = static_cast<int>(std::floor(std::fmod(t, 60.0)));
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "Playtime: %02lld:%02d:%02d", hours, minutes, wholeSeconds);
  return buffer;
}

void PlaytimeTracker::UpdateText() {
  if (playtimeText) playtimeText->SetText(Format(totalPlaytime + sessionPlaytime));
}

}  // namespace game
