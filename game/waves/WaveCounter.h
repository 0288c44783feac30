#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Color.h"

namespace platform {
class Animator;
class Image;
}  // namespace platform

namespace game {

// One wave's slot on the level-end panel: won, lost or still to come, each
// with a shape of its own (a disc, a cross, a dim square) so the three read
// apart without their colours.
class WaveCounter : public platform::Behaviour {
 public:
  enum class Slot { Won, Lost, ToCome };

  platform::Image* image = nullptr;
  platform::Color clearedColor{0.36f, 0.82f, 0.36f};
  platform::Color failColor{0.9f, 0.24f, 0.22f};
  platform::Color toComeColor{0.55f, 0.58f, 0.66f, 0.55f};
  platform::Animator* anim = nullptr;
  int completeHash = 0;
  Slot slot = Slot::ToCome;

  void Awake() override;
  // Won, with the swell of the wave just won.
  void PlayAnimation();
  void WaveFail();
  void Show(Slot value);
};

}  // namespace game
