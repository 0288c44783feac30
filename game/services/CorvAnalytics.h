#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/core/InstanceSlot.h"

namespace platform {
class AnalyticsUploader;
}

namespace game {

// The game's one doorway to analytics: turns the game's moments into the
// service's progression, design and business events, and reports play time
// in steps. The live component is kept across scene loads; a second copy
// removes itself. It also tells the social service whenever the app becomes
// active, and delivers the session's analytics log to the analytics address
// (an uploader, which sends only with the player's consent).
class CorvAnalytics : public platform::Behaviour {
 public:
  static inline platform::InstanceSlot<CorvAnalytics> Instance;
  // The cart type of ad revenue reports: the second mediation service.
  static constexpr const char* kRevenueCartType = "RewardedMediation";

  // Seconds since the last play-time step.
  float timer = 0.0f;
  // Length of a play-time step in seconds.
  std::int32_t steps = 40;

  CorvAnalytics();
  ~CorvAnalytics() override;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

  // Reported in play, so none of these asks the heap for anything.
  static void LevelStart(std::string_view progressionName, std::int32_t level);
  // Completion and failure reports are dropped during the first 2 s after
  // launch, while the service is still starting.
  static void LevelComplete(std::string_view progressionName, std::int32_t level, std::int32_t score);
  static void LevelFail(std::string_view playAgain, std::int32_t i, std::int32_t a);
  static void CustomEvent(std::string_view eventName, float level);
  static void CustomEvent(std::string_view eventName);
  // upgradeName + ":" + level with its fraction dropped.
  static void UpgradeEvent(std::string_view upgradeName, float level);
  // Ad revenue in dollars, reported in whole cents.
  static void RevenueTracking(double revenue);
  static void Business(std::string_view currency, std::int32_t amountCents, std::string_view itemType,
                       std::string_view itemId, std::string_view cartType);

  // Despite the name, the stored total of reported play time in seconds with
  // its fraction dropped: the score wave reports have always carried.
  static std::int32_t PlaytimeMinutes();

  // "40" for 40, "2.5" for 2.5: whole numbers show without decimals.
  static std::string LevelText(float level);

 private:
  void PlaytimeStep();

  // Set on the live copy while the session has an analytics log.
  std::unique_ptr<platform::AnalyticsUploader> uploader_;
};

}  // namespace game
