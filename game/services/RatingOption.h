#pragma once

#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Routine.h"

namespace game {

// Asks for a store review once, on the fifth level preparation of a launch,
// until a request has really been launched: only then is "hasRated" written,
// so a launch where the store page could not be opened (no review address,
// the browser refused) tries again next time. While "hasRated" exists the
// component removes itself at creation. Kept across scene loads.
class RatingOption : public platform::Behaviour {
 public:
  static inline platform::InstanceSlot<RatingOption> Instance;
  static constexpr float kRequestDelaySeconds = 1.0f;
  static constexpr std::int32_t kPreparationsBeforeAsking = 4;

  // Prepare-level events seen in this launch.
  std::int32_t lvlCounter = 0;

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

  // Starts the review request unless one was launched before or is on its way.
  void ShowPopUp();
  void PrepareLevel();
  // The player turned the prompt down.
  void HideMenu();

  // For callers outside the scene (the ads facade's rate-us entry): asks
  // the live component, and does nothing when there is none.
  static void ShowRateUs();

 private:
  platform::Routine ReviewRequest();

  bool requesting_ = false;
};

}  // namespace game
