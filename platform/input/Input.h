#pragma once

#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/input/KeyCode.h"
#include "platform/input/Touch.h"

namespace platform {

// The current world's input for behaviours, which have no system at hand;
// see InputSystem for the rules. Without a world or an input system every
// button is up, the pointer is at the origin and no finger is down.
class Input {
 public:
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static Vector3 mousePosition();
  static Vector2 mouseScrollDelta();

  static int touchCount();
  static Touch GetTouch(int index);

  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);

  static bool IsPointerOverUI();
};

}  // namespace platform
