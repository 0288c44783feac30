#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace platform {

class AnalyticsLog;

enum class ProgressionStatus : std::int32_t { Start = 1, Complete = 2, Fail = 3 };

struct AnalyticsEvent {
  enum class Kind { Progression, Design, Business };
  Kind kind = Kind::Design;
  ProgressionStatus status = ProgressionStatus::Start;
  std::string first;   // progression first name, design identifier, or business currency
  std::string second;  // progression second name, or business item type
  std::int32_t score = 0;  // progression score, or business amount in cents
  bool hasScore = false;
  std::string itemId;    // business only
  std::string cartType;  // business only
  // Milliseconds since launch (the engine's real time): the fixed clock
  // makes headless runs write the same lines every time.
  std::int64_t milliseconds = 0;
};

// The analytics service the game reports to. Every event is kept in memory
// (the latest few thousand, for tests and the developer) and handed to the
// installed log, which writes it to the data folder once the player's
// privacy answer allows it (AnalyticsLog). With no log installed, as in unit
// tests, events stay in memory only.
//
// Events are reported in play (a play-time step, a level's start and end),
// so the record is built once, room for its texts included, and an event is
// copied into a kept slot: reporting one asks the heap for nothing unless a
// text is longer than any that slot held before.
class AnalyticsService {
 public:
  static void Progression(ProgressionStatus status, std::string_view first, std::string_view second);
  static void Progression(ProgressionStatus status, std::string_view first, std::string_view second,
                          std::int32_t score);
  static void Design(std::string_view identifier);
  static void Business(std::string_view currency, std::int32_t amountCents, std::string_view itemType,
                       std::string_view itemId = {}, std::string_view cartType = {});

  // Oldest first. Valid until the next report or ClearSent.
  static std::span<const AnalyticsEvent> Sent();
  static void ClearSent();

  // The log the events go to; null for none. The caller keeps it alive
  // until it installs null again.
  static void Install(AnalyticsLog* log);
  static AnalyticsLog* InstalledLog();
};

}  // namespace platform
