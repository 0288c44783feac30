#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/InstanceSlot.h"

namespace platform {
class GameObject;
}

namespace game {

// Sends what GameReports raises to analytics through CorvAnalytics. One per
// scene that plays: the scene's builders call Ensure, so a scene (or a test
// built from the same builders) reports whether or not a CorvAnalytics
// object is kept.
class AnalyticsReports : public platform::Behaviour {
 public:
  static inline platform::InstanceSlot<AnalyticsReports> Instance;

  // Adds one to `host` unless one is already live.
  static void Ensure(platform::GameObject& host);

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
};

}  // namespace game
