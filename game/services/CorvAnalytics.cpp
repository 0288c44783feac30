#include "game/services/CorvAnalytics.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/economy/SaveKeys.h"
#include "platform/core/Charconv.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/services/AnalyticsLog.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/AnalyticsUploader.h"
#include "platform/services/ServiceSettings.h"
#include "platform/services/SocialService.h"
#include "platform/store/Settings.h"

namespace game {

namespace {

constexpr double kStartupQuietSeconds = 2.0;

bool StillStarting() { return platform::Time::realtimeSinceStartup() < kStartupQuietSeconds; }

void ReportActivation() {
  if (platform::SocialService::IsInitialized()) {
    platform::SocialService::ActivateApp();
  } else {
    platform::SocialService::Initialize([] { platform::SocialService::ActivateApp(); });
  }
}

}  // namespace

CorvAnalytics::CorvAnalytics() = default;
CorvAnalytics::~CorvAnalytics() = default;

void CorvAnalytics::Awake() {
  ReportActivation();
  if (Instance && Instance != this) {
    gameObject().scene().Destroy(gameObject());
    return;
  }
  Instance = this;
  gameObject().scene().DontDestroyOnLoad(gameObject());
  if (platform::AnalyticsLog* log = platform::AnalyticsService::InstalledLog()) {
    uploader_ = std::make_unique<platform::AnalyticsUploader>(*log, platform::WebRequests::Current());
  }
}

// Every launch reports a step at once, so launches count in the total.
void CorvAnalytics::Start() { PlaytimeStep(); }

// Real frame time: a faster game speed or the paused menu does not change
// how long the player has played.
void CorvAnalytics::Update() {
  if (uploader_) uploader_->Update(platform::ServiceSettings::Current().analyticsUrl);
  timer += platform::Time::unscaledDeltaTime();
  if (timer > static_cast<float>(steps)) {
    timer = 0.0f;
    PlaytimeStep();
  }
}

void CorvAnalytics::OnApplicationPause(bool paused) {
  if (!paused) ReportActivation();
}

void CorvAnalytics::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void CorvAnalytics::PlaytimeStep() {
  platform::SettingsStore& store = platform::Settings::Store();
  if (!store.HasKey(SaveKeys::playtimeStepsKey)) store.SetFloat(SaveKeys::playtimeStepsKey, 0.0f);
  const float total = store.GetFloat(SaveKeys::playtimeStepsKey, 0.0f) + static_cast<float>(steps);
  store.SetFloat(SaveKeys::playtimeStepsKey, total);
  CustomEvent("PlaytimeMoreThan(s)", total);
}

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

void CorvAnalytics::UpgradeEvent(const std::string& upgradeName, float level) {
  platform::AnalyticsService::Design(upgradeName + ":" + std::to_string(static_cast<std::int64_t>(level)));
}

// A revenue too large for whole cents in 32 bits (or not a number) is held
// at the nearest representable amount rather than wrapped.
void CorvAnalytics::RevenueTracking(double revenue) {
  constexpr double kLargest = std::numeric_limits<std::int32_t>::max();
  const double cents = std::isnan(revenue) ? 0.0 : std::clamp(revenue * 100.0, -kLargest, kLargest);
  Business("USD", static_cast<std::int32_t>(cents), "AdRevenue", "", kRevenueCartType);
}

void CorvAnalytics::Business(const std::string& currency, std::int32_t amountCents, const std::string& itemType,
                             const std::string& itemId, const std::string& cartType) {
  platform::AnalyticsService::Business(currency, amountCents, itemType, itemId, cartType);
}

std::int32_t CorvAnalytics::PlaytimeMinutes() {
  return static_cast<std::int32_t>(platform::Settings::Store().GetFloat(SaveKeys::playtimeStepsKey, 0.0f));
}

std::string CorvAnalytics::LevelText(float level) {
  char buffer[32];
  const auto result = platform::ToChars(buffer, buffer + sizeof buffer, level);
  return std::string(buffer, result.ptr);
}

}  // namespace game
