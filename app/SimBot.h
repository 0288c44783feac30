#pragma once

#include "platform/core/Vector2.h"

namespace platform {
class InputSystem;
}

namespace game {
class Soldier;
}

namespace app {

// The simulator's scripted player. During a wave it takes a soldier with
// loaded shots from its base and drags it to the free spot of the placement
// band in front of the lane of the zombie nearest the wall, through the same
// pointer input a person uses: press on the soldier, a few moves, release.
class SimBot {
 public:
  explicit SimBot(platform::InputSystem& input) : input_(input) {}

  // A trip out and back costs a soldier its loading time, so it waits for
  // this many loaded shots unless a zombie comes close to the wall.
  static constexpr int kFullLoad = 6;

  // Before each frame.
  void Step();

 private:
  static constexpr int kMoveFrames = 6;

  bool BeginDrag();

  platform::InputSystem& input_;
  bool dragging_ = false;
  int frame_ = 0;
  platform::Vector2 from_;
  platform::Vector2 to_;
};

}  // namespace app
