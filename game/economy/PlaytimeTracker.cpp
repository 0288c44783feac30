#include "game/economy/PlaytimeTracker.h"

#include <cmath>
#include <cstdio>

#include "game/economy/SaveManager.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/store/Settings.h"
#include "platform/ui/Text.h"

namespace game {

void PlaytimeTracker::Awake() { totalPlaytime = platform::Settings::Store().GetFloat(kTotalPlaytimeKey, 0.0f); }

void PlaytimeTracker::Start() {
  UpdateText();
  // Kept across scene loads; the new scene's clock is drawn afresh.
  ListenUntilDestroyed(world().sceneLoaded(), [this](int) {
    shownSeconds_ = -1;
    UpdateText();
  });
}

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
  // Without this reset the next save would add the same seconds again; quitting can save twice in
  // a row.
  sessionPlaytime = 0.0f;
}

namespace {

// Writes the clock into `out` and returns its length.
int FormatClock(char (&out)[48], float seconds) {
  // The test also turns NaN into 0, since any comparison with NaN is false.
  const double t = seconds > 0.0f ? static_cast<double>(seconds) : 0.0;
  const auto hours = static_cast<long long>(std::floor(t / 3600.0));
  // For 3725 s the hours are 1, the remaining 125 s give 2 minutes, and 3725 mod 60 leaves 5
  // seconds.
  const auto minutes = static_cast<int>(std::floor(std::fmod(t, 3600.0) / 60.0));
  const auto wholeSeconds = static_cast<int>(std::floor(std::fmod(t, 60.0)));
  return std::snprintf(out, sizeof out, "Playtime: %02lld:%02d:%02d", hours, minutes, wholeSeconds);
}

}  // namespace

std::string PlaytimeTracker::Format(float seconds) {
  char buffer[48];
  return {buffer, static_cast<std::size_t>(FormatClock(buffer, seconds))};
}

// Redrawn only when the shown second changes, and without a string of its
// own: the clock runs every frame of play.
void PlaytimeTracker::UpdateText() {
  if (!playtimeText) return;
  const float total = totalPlaytime + sessionPlaytime;
  const auto whole = static_cast<long long>(std::floor(total > 0.0f ? total : 0.0f));
  // shownSeconds_ starts at -1, so the first call draws even at 0 s.
  if (whole == shownSeconds_) return;
  shownSeconds_ = whole;
  char buffer[48];
  playtimeText->SetText({buffer, static_cast<std::size_t>(FormatClock(buffer, total))});
}

}  // namespace game
