#pragma once

#include "platform/core/Vector2.h"

namespace platform {

// One raw event from a backend, a test or a script, waiting for the next
// frame's input poll. Positions are screen pixels, bottom-left origin, y up.
struct InputEvent {
  enum class Type {
    PointerDown,
    PointerMove,
    PointerUp,
    Scroll,
    TouchDown,
    TouchMove,
    TouchUp,
    TouchCancel,
    KeyDown,
    KeyUp,
    // Lets go of everything held, without clicking what the pointer is over.
    ReleaseAll
  };

  Type type = Type::PointerMove;
  Vector2 position;  // the scroll amount for Scroll
  int code = 0;      // the mouse button, the finger id or the key code
};

}  // namespace platform
