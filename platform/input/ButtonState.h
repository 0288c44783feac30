#pragma once

namespace platform {

// A mouse button or a key: whether it is held, and the edges of this frame.
struct ButtonState {
  bool held = false;
  bool down = false;
  bool up = false;
};

}  // namespace platform
