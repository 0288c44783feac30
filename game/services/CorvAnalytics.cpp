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

// Made once: a key spelled as a literal would be a new string at every call.
const std::string kPlaytimeStepsKey = SaveKeys::playtimeStepsKey;

// "name:tail" in storage kept from call to call, valid until the next call.
std::string_view Joined(std::string_view name, std::string_view tail) {
  static std::string text = [] {
    std::string room;
    room.reserve(64);
    return room;
  }();
  text.assign(name);
  text += ':';
  text += tail;
  return text;
}

// A whole number as text, valid until the next call.
std::string_view Number(std::int64_t value) {
  static char buffer[24];
  const auto result = platform::ToChars(buffer, buffer + sizeof buffer, value);
  return {buffer, static_cast<std::size_t>(result.ptr - buffer)};
}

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
  if (!store.HasKey(kPlaytimeStepsKey)) store.SetFloat(kPlaytimeStepsKey, 0.0f);
  const float total = store.GetFloat(kPlaytimeStepsKey, 0.0f) + static_cast<float>(steps);
  store.SetFloat(kPlaytimeStepsKey, total);
  CustomEvent("PlaytimeMoreThan(s)", total);
}

void CorvAnalytics::LevelStart(std::string_view progressionName, std::int32_t level) {
  platform::AnalyticsService::Progression(platform::ProgressionStatus::Start, progressionName, Number(level));
}

void CorvAnalytics::LevelComplete(std::string_view progressionName, std::int32_t level, std::int32_t score) {
  if (StillStarting()) return;
  platform::AnalyticsService::Progression(platform::ProgressionStatus::Complete, progressionName, Number(level),
                                          score);
}

void CorvAnalytics::LevelFail(std::string_view playAgain, std::int32_t i, std::int32_t a) {
  if (StillStarting()) return;
  platform::AnalyticsService::Progression(platform::ProgressionStatus::Fail, playAgain, Number(i), a);
}

void CorvAnalytics::CustomEvent(std::string_view eventName, float level) {
  platform::AnalyticsService::Design(Joined(eventName, LevelText(level)));
}

void CorvAnalytics::CustomEvent(std::string_view eventName) { platform::AnalyticsService::Design(Joined(eventName, "0")); }

void CorvAnalytics::UpgradeEvent(std::string_view upgradeName, float level) {
  platform::AnalyticsService::Design(Joined(upgradeName, Number(static_cast<std::int64_t>(level))));
}

// A revenue too large for whole cents in 32 bits (or not a number) is held
// at the nearest representable amount rather than wrapped.
void CorvAnalytics::RevenueTracking(double revenue) {
  constexpr double kLargest = std::numeric_limits<std::int32_t>::max();
  const double cents = std::isnan(revenue) ? 0.0 : std::clamp(revenue * 100.0, -kLargest, kLargest);
  Business("USD", static_cast<std::int32_t>(cents), "AdRevenue", "", kRevenueCartType);
}

void CorvAnalytics::Business(std::string_view currency, std::int32_t amountCents, std::string_view itemType,
                             std::string_view itemId, std::string_view cartType) {
  platform::AnalyticsService::Business(currency, amountCents, itemType, itemId, cartType);
}

std::int32_t CorvAnalytics::PlaytimeMinutes() {
  return static_cast<std::int32_t>(platform::Settings::Store().GetFloat(kPlaytimeStepsKey, 0.0f));
}

std::string CorvAnalytics::LevelText(float level) {
  char buffer[32];
  const auto result = platform::ToChars(buffer, buffer + sizeof buffer, level);
  return std::string(buffer, result.ptr);
}

}  // namespace game
