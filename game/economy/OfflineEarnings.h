#pragma once

#include <functional>

#include "game/economy/IsoUtcTime.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Ref.h"

namespace platform {
class GameObject;
class Text;
class Transform;
}  // namespace platform

namespace game {

// Remembers when the app was last paused or quit, measures the time away
// when it resumes and announces it, and owns the popup that hands out an
// offline income. Nothing grants such an income yet, so the popup stays
// hidden; the measurement and the announcement run all the same.
class OfflineEarnings : public platform::Behaviour {
 public:
  using TimeSpan = IsoUtcTime::Ticks;
  // The time away and whether it is long enough for the popup.
  using OfflineEarningsDelegate = platform::Event<TimeSpan, bool>;

  static inline platform::WorldLived<OfflineEarningsDelegate> OnUserReturned;
  static inline platform::InstanceSlot<OfflineEarnings> Instance;
  // Income waiting in the popup; not stored.
  static inline float TotalIncome = 0.0f;

  static constexpr const char* kLastQuitTimeKey = "LastQuitTime";
  // Pauses and resumes this soon after launch are the platform settling.
  static constexpr float kStartupIgnoreSeconds = 1.0f;
  static constexpr TimeSpan kMaxTimeAway = std::chrono::hours{2};
  static constexpr float kCloseSeconds = 0.25f;

  platform::Ref<platform::Text> earningsText;
  platform::Ref<platform::GameObject> earningsCanvas;
  platform::Ref<platform::Transform> scaleDownImage;
  float showMenuAfterSeconds = 60.0f;
  bool clicked = false;
  // The wall clock; tests set their own.
  std::function<IsoUtcTime::Moment()> utcNow = &IsoUtcTime::Now;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  static void AddToTotalIncome(float income);
  void CloseMenu();
  void SetEarningsText();
  void StoreCurrentTime();
  void UserComesBack();
  // 0 when no moment is stored, it cannot be read, or it lies ahead (the
  // clock was set back); at most two hours.
  TimeSpan CalculateTimeDifference() const;

 private:
  platform::Routine Close();
};

}  // namespace game
