#include "platform/services/AnalyticsService.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "platform/core/Time.h"
#include "platform/services/AnalyticsLog.h"

namespace platform {

namespace {

// Only the most recent events are kept, so a long session cannot grow the
// record without bound.
constexpr std::size_t kKeptEvents = 4096;
// Room each kept first text has from the start: the game's design
// identifiers ("PlaytimeMoreThan(s):40", an upgrade and its level) fit well
// within it; the other texts are short enough to live in the string itself.
constexpr std::size_t kTextRoom = 48;

class Record {
 public:
  Record() : slots_(kKeptEvents) {
    for (AnalyticsEvent& slot : slots_) slot.first.reserve(kTextRoom);
  }

  // The slot for the next event, its texts' room kept. A full record drops
  // its older half, moved behind the newer by swaps, so no text is freed.
  AnalyticsEvent& Next() {
    if (kept_ == slots_.size()) {
      std::rotate(slots_.begin(), slots_.begin() + static_cast<std::ptrdiff_t>(kKeptEvents / 2), slots_.end());
      kept_ -= kKeptEvents / 2;
    }
    return slots_[kept_++];
  }

  std::span<const AnalyticsEvent> Kept() const { return {slots_.data(), kept_}; }
  void Clear() { kept_ = 0; }

 private:
  std::vector<AnalyticsEvent> slots_;
  std::size_t kept_ = 0;
};

Record& Events() {
  static Record record;
  return record;
}

AnalyticsLog*& Installed() {
  static AnalyticsLog* log = nullptr;
  return log;
}

// Every field is written, so nothing of the slot's last event is left.
AnalyticsEvent& Fill(AnalyticsEvent::Kind kind, ProgressionStatus status, std::string_view first,
                     std::string_view second, std::int32_t score, bool hasScore, std::string_view itemId = {},
                     std::string_view cartType = {}) {
  AnalyticsEvent& event = Events().Next();
  event.kind = kind;
  event.status = status;
  event.first.assign(first);
  event.second.assign(second);
  event.score = score;
  event.hasScore = hasScore;
  event.itemId.assign(itemId);
  event.cartType.assign(cartType);
  event.milliseconds = static_cast<std::int64_t>(std::llround(Time::realtimeSinceStartup() * 1000.0));
  return event;
}

void Report(const AnalyticsEvent& event) {
  if (AnalyticsLog* log = Installed()) log->Record(event);
}

}  // namespace

void AnalyticsService::Progression(ProgressionStatus status, std::string_view first, std::string_view second) {
  Report(Fill(AnalyticsEvent::Kind::Progression, status, first, second, 0, false));
}

void AnalyticsService::Progression(ProgressionStatus status, std::string_view first, std::string_view second,
                                   std::int32_t score) {
  Report(Fill(AnalyticsEvent::Kind::Progression, status, first, second, score, true));
}

void AnalyticsService::Design(std::string_view identifier) {
  Report(Fill(AnalyticsEvent::Kind::Design, ProgressionStatus::Start, identifier, {}, 0, false));
}

void AnalyticsService::Business(std::string_view currency, std::int32_t amountCents, std::string_view itemType,
                                std::string_view itemId, std::string_view cartType) {
  Report(Fill(AnalyticsEvent::Kind::Business, ProgressionStatus::Start, currency, itemType, amountCents, true, itemId,
              cartType));
}

std::span<const AnalyticsEvent> AnalyticsService::Sent() { return Events().Kept(); }

void AnalyticsService::ClearSent() { Events().Clear(); }

void AnalyticsService::Install(AnalyticsLog* log) { Installed() = log; }

AnalyticsLog* AnalyticsService::InstalledLog() { return Installed(); }

}  // namespace platform
