#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Vector3.h"

namespace game {

// A panel's pop-in: each time it is shown it grows from nothing to full
// size, and Shrink takes it back down and hides it. Steps are per frame,
// not per second, so it pops in on a panel opened with game time frozen.
class Configbtn : public platform::Behaviour {
 public:
  float approachSpeed = 0.2f;  // ratio per frame
  float growthBound = 1.0f;
  float shrinkBound = 0.0f;
  float currentRatio = 1.0f;
  bool grow = true;
  bool shrink = false;
  float epsilon = 0.01f;
  platform::Vector3 scaleVector = platform::Vector3::one();

  void OnEnable() override;
  void Update() override;

  void Shrink();
};

}  // namespace game
