#pragma once

#include <cstdint>

#include "platform/core/Behaviour.h"

namespace platform {
class Text;
}

namespace game {

// The coins the running wave has earned so far, beside the wallet, counted
// as each zombie falls (the header's counter moves only as the coin flights
// land). The label is written only when the amount changes.
class WaveCoinsHint : public platform::Behaviour {
 public:
  platform::Text* label = nullptr;

  void LateUpdate() override;

 private:
  std::int32_t shown_ = -1;
};

}  // namespace game
