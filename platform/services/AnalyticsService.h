#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

enum class ProgressionStatus : std::int32_t { Start = 1, Complete = 2, Fail = 3 };

struct AnalyticsEvent {
  enum class Kind { Progression, Design, Business };
  Kind kind = Kind::Design;
  ProgressionStatus status = ProgressionStatus::Start;
  std::string first;   // progression first name, design identifier, or business currency
  std::string second;  // progression second name, or business item type
  std::int32_t score = 0;  // progression score, or business amount in cents
  bool hasScore = false;
};

// The analytics service the game reports to. The desktop build keeps the
// events in memory (there is no account to send them to); tests read them.
class AnalyticsService {
 public:
  static void Progression(ProgressionStatus status, std::string first, std::string second);
  static void Progression(ProgressionStatus status, std::string first, std::string second, std::int32_t score);
  static void Design(std::string identifier);
  static void Business(std::string currency, std::int32_t amountCents, std::string itemType);

  static const std::vector<AnalyticsEvent>& Sent();
  static void ClearSent();
};

}  // namespace platform
