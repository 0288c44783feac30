#pragma once

#include <cstdint>
#include <string>
#include <vector>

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
class AnalyticsService {
 public:
  static void Progression(ProgressionStatus status, std::string first, std::string second);
  static void Progression(ProgressionStatus status, std::string first, std::string second, std::int32_t score);
  static void Design(std::string identifier);
  static void Business(std::string currency, std::int32_t amountCents, std::string itemType, std::string itemId = {},
                       std::string cartType = {});

  static const std::vector<AnalyticsEvent>& Sent();
  static void ClearSent();

  // The log the events go to; null for none. The caller keeps it alive
  // until it installs null again.
  static void Install(AnalyticsLog* log);
  static AnalyticsLog* InstalledLog();
};

}  // namespace platform
