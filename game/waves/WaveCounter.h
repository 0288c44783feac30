#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Color.h"

namespace platform {
class Animator;
class Image;
}  // namespace platform

namespace game {

// One wave icon of the level-end panel, marked won or failed.
class WaveCounter : public platform::Behaviour {
 public:
  platform::Image* image = nullptr;
  platform::Color clearedColor = platform::Color::green();
  platform::Color failColor = platform::Color::red();
  platform::Animator* anim = nullptr;
  int completeHash = 0;

  void Awake() override;
  void PlayAnimation();
  void WaveFail();
};

}  // namespace game
