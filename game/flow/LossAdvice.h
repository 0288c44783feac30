#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/Behaviour.h"

namespace platform {
class Text;
}  // namespace platform

namespace game {

// The level-end panel's one line after a lost wave, drawn from what
// happened: where the wall broke, which kind broke it, and the cheapest
// purchase on the Upgrade page. Hidden after a win. On an object of its own
// that stays active, since the panel is closed while the wave is lost.
class LossAdvice : public platform::Behaviour {
 public:
  enum class Side { Unknown, Left, Middle, Right };
  struct Breach {
    std::string kind;  // the robot name of the kind most often at the wall; empty when none was
    Side side = Side::Unknown;
  };
  struct Purchase {
    std::string what;  // "upgrade the barricade", "unlock Base 2"
    std::int32_t price = 0;
  };

  platform::Text* text = nullptr;

  void OnEnable() override;

  // "Runners broke through on the left. Next: upgrade the barricade (62 coins)."
  static std::string Compose(const Breach& breach, const std::optional<Purchase>& next);
  // The cheapest thing the Upgrade page sells for the current field.
  static std::optional<Purchase> CheapestPurchase();
  // Who stands at the wall now: the zombies within reach of its face.
  static Breach AtTheWall();

 private:
  void Show(bool lastWave);

  bool lost_ = false;
  Breach breach_;
};

}  // namespace game
