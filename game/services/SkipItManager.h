#pragma once

#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/InstanceSlot.h"

namespace platform {
class Text;
}

namespace game {

// The player's skip tokens: each lets a rewarded-video button pay its
// reward at once, without a video. Stored under "SkipIt"; every change is
// written and flushed at once, so a spent token stays spent after a crash.
class SkipItManager : public platform::Behaviour {
 public:
  static inline platform::InstanceSlot<SkipItManager> Instance;
  // The count after every change, and after the load.
  static inline platform::WorldEvent<std::int32_t> OnAmountChanged;
  // Clearing a map level grants this many.
  static constexpr std::int32_t kTokensPerMapLevel = 1;

  platform::Text* amountText = nullptr;
  std::int32_t currentAmount = 0;

  bool hasSkipIt() const { return currentAmount > 0; }

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

  // A count that is not positive is ignored.
  void AddSkipIt(std::int32_t amount);
  // Spends one token; with none held it does nothing and returns false.
  bool UseSkipIt();
  void Save();
  void Load();
  void UpdateUI();

 private:
  void Changed();
};

}  // namespace game
