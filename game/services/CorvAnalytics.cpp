#include "game/services/CorvAnalytics.h"


#include "platform/core/Charconv.h"
#include "platform/core/Time.h"
#include "platform/services/AnalyticsService.h"
#include "platform/store/Settings.h"

namespace game {

namespace {

constexpr double kStartupQuietSeconds = 2.0;
constexpr const char* kPlaytimeKey = "PlaytimeSteps40Seconds";

bool StillStarting() { return platform::Time::realtimeSinceStartup() < kStartupQuietSeconds; }

}  // namespace

void CorvAnalytics::LevelStart(const std::string& progressionName, std::int32_t level) {
  platform::AnalyticsService::Progression(platform::ProgressionStatus::Start, progressionName, std::to_string(level));
}

void CorvAnalytics::LevelComplete(const std::string& progressionName, std::int32_t level, std::int32_t score) {
  if (StillStarting()) return;
  platform::AnalyticsService::Progression(platform::ProgressionStatus::Complete, progressionName,
                                          std::to_string(level), score);
}

void CorvAnalytics::LevelFail(const std::string& playAgain, std::int32_t i, std::int32_t a) {
  if (StillStarting()) return;
  platform::AnalyticsService::Progression(platform::ProgressionStatus::Fail, playAgain, std::to_string(i), a);
}

void CorvAnalytics::CustomEvent(const std::string& eventName, float level) {
  platform::AnalyticsService::Design(eventName + ":" + LevelText(level));
}

void CorvAnalytics::CustomEvent(const std::string& eventName) { platform::AnalyticsService::Design(eventName + ":0"); }

std::int32_t CorvAnalytics::PlaytimeMinutes() {
  return static_cast<std::int32_t>(platform::Settings::Store().GetFloat(kPlaytimeKey, 0.0f));
}

std::string CorvAnalytics::LevelText(float level) {
  char buffer[32];
  const auto result = platform::ToChars(buffer, buffer + sizeof buffer, level);
  return std::string(buffer, result.ptr);
}

}  // namespace game
