#pragma once

#include <cstdint>
#include <string>

namespace game {

// The game's one doorway to analytics: turns the game's moments into the
// service's progression and design events.
class CorvAnalytics {
 public:
  static void LevelStart(const std::string& progressionName, std::int32_t level);
  // Completion and failure reports are dropped during the first 2 s after
  // launch, while the service is still starting.
  static void LevelComplete(const std::string& progressionName, std::int32_t level, std::int32_t score);
  static void LevelFail(const std::string& playAgain, std::int32_t i, std::int32_t a);
  static void CustomEvent(const std::string& eventName, float level);
  static void CustomEvent(const std::string& eventName);

  // Despite the name, the stored total of reported play time in seconds with
  // its fraction dropped: the score wave reports have always carried.
  static std::int32_t PlaytimeMinutes();

  // "40" for 40, "2.5" for 2.5: whole numbers show without decimals.
  static std::string LevelText(float level);
};

}  // namespace game
