#include "platform/services/AnalyticsService.h"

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

}  // namespace

void AnalyticsService::Progression(ProgressionStatus status, std::string first, std::string second) {
  Events().push_back({AnalyticsEvent::Kind::Progression, status, std::move(first), std::move(second), 0, false});
}

void AnalyticsService::Progression(ProgressionStatus status, std::string first, std::string second,
                                   std::int32_t score) {
  Events().push_back({AnalyticsEvent::Kind::Progression, status, std::move(first), std::move(second), score, true});
}

void AnalyticsService::Design(std::string identifier) {
  Events().push_back({AnalyticsEvent::Kind::Design, ProgressionStatus::Start, std::move(identifier), {}, 0, false});
}

void AnalyticsService::Business(std::string currency, std::int32_t amountCents, std::string itemType) {
  Events().push_back(
      {AnalyticsEvent::Kind::Business, ProgressionStatus::Start, std::move(currency), std::move(itemType), amountCents, true});
}

const std::vector<AnalyticsEvent>& AnalyticsService::Sent() { return Events(); }

void AnalyticsService::ClearSent() { Events().clear(); }

}  // namespace platform
