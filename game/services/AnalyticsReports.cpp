#include "game/services/AnalyticsReports.h"

#include "game/core/GameReports.h"
#include "game/services/CorvAnalytics.h"
#include "platform/core/GameObject.h"

namespace game {

void AnalyticsReports::Ensure(platform::GameObject& host) {
  if (Instance) return;
  // Set here as well as in Awake: a build scope holds Awake back, and both
  // the bases' and the battle's builders ask.
  Instance = &host.AddComponent<AnalyticsReports>();
}

void AnalyticsReports::Awake() {
  Instance = this;
}

void AnalyticsReports::OnEnable() {
  Listen(GameReports::OnWaveStart,
         [](std::string_view wave, std::int32_t level) { CorvAnalytics::LevelStart(wave, level); });
  Listen(GameReports::OnWaveComplete, [](std::string_view wave, std::int32_t level) {
    CorvAnalytics::LevelComplete(wave, level, CorvAnalytics::PlaytimeMinutes());
  });
  Listen(GameReports::OnWaveFail, [](std::string_view wave, std::int32_t level, std::int32_t counted) {
    CorvAnalytics::LevelFail(wave, level, counted);
  });
  Listen(GameReports::OnCustomEvent, [](std::string_view name) { CorvAnalytics::CustomEvent(name); });
}

void AnalyticsReports::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

}  // namespace game
