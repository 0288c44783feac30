#include "platform/services/AnalyticsService.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/services/AnalyticsLog.h"

namespace platform {

namespace {

// Only the most recent events are kept, so a long session cannot grow the
// record without bound.
constexpr std::size_t kKeptEvents = 4096;

std::vector<AnalyticsEvent>& Events() {
  static std::vector<AnalyticsEvent> events;
  if (events.size() >= kKeptEvents) events.erase(events.begin(), events.begin() + kKeptEvents / 2);
  return events;
}

AnalyticsLog*& Installed() {
  static AnalyticsLog* log = nullptr;
  return log;
}

void Report(AnalyticsEvent event) {
  event.milliseconds = static_cast<std::int64_t>(std::llround(Time::realtimeSinceStartup() * 1000.0));
  if (AnalyticsLog* log = Installed()) log->Record(event);
  Events().push_back(std::move(event));
}

}  // namespace

void AnalyticsService::Progression(ProgressionStatus status, std::string first, std::string second) {
  AnalyticsEvent event;
  event.kind = AnalyticsEvent::Kind::Progression;
  event.status = status;
  event.first = std::move(first);
  event.second = std::move(second);
  Report(std::move(event));
}

void AnalyticsService::Progression(ProgressionStatus status, std::string first, std::string second,
                                   std::int32_t score) {
  AnalyticsEvent event;
  event.kind = AnalyticsEvent::Kind::Progression;
  event.status = status;
  event.first = std::move(first);
  event.second = std::move(second);
  event.score = score;
  event.hasScore = true;
  Report(std::move(event));
}

void AnalyticsService::Design(std::string identifier) {
  AnalyticsEvent event;
  event.kind = AnalyticsEvent::Kind::Design;
  event.first = std::move(identifier);
  Report(std::move(event));
}

void AnalyticsService::Business(std::string currency, std::int32_t amountCents, std::string itemType,
                                std::string itemId, std::string cartType) {
  AnalyticsEvent event;
  event.kind = AnalyticsEvent::Kind::Business;
  event.first = std::move(currency);
  event.second = std::move(itemType);
  event.score = amountCents;
  event.hasScore = true;
  event.itemId = std::move(itemId);
  event.cartType = std::move(cartType);
  Report(std::move(event));
}

const std::vector<AnalyticsEvent>& AnalyticsService::Sent() { return Events(); }

void AnalyticsService::ClearSent() { Events().clear(); }

void AnalyticsService::Install(AnalyticsLog* log) { Installed() = log; }

AnalyticsLog* AnalyticsService::InstalledLog() { return Installed(); }

}  // namespace platform
