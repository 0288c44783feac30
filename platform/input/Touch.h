#pragma once

#include "platform/core/Vector2.h"
#include "platform/input/TouchPhase.h"

namespace platform {

// One finger on the screen as game code reads it, in screen pixels from the
// bottom-left corner with y up.
struct Touch {
  int fingerId = 0;
  Vector2 position;
  Vector2 deltaPosition;  // since the previous frame
  TouchPhase phase = TouchPhase::Began;
};

}  // namespace platform
