#pragma once

#include "platform/core/ObjectHandle.h"
#include "platform/core/Vector2.h"

namespace platform {

class GameObject;
class Scene;

// Where the pointer's presses go. The interface has the first claim: the
// topmost object under the pointer that catches presses (an image that is a
// raycast target, or a button, toggle or slider) takes the press, and the
// nearest widget at or above it handles it. A button shows pressed while the
// pointer stays on it and clicks when the press ends on it; a toggle flips
// likewise; a slider follows the pointer. An object that catches presses
// with no widget above it swallows them, as a panel over the field should.
//
// A press the interface leaves goes to the tap hook (Behaviour::OnTap) of
// every enabled behaviour on the object whose collider a ray from the main
// camera through the pointer hits first. That object then holds the press:
// its behaviours get OnPointerPress, OnPointerDrag for each move and
// OnPointerRelease where the press ends (a cancelled press ends where the
// pointer was last), until a move or the release finds it destroyed or
// inactive. It is kept by handle, so a destroyed object is never reached.
class PointerDispatch {
 public:
  void Press(Scene& scene, Vector2 screenPoint);
  void Drag(Scene& scene, Vector2 screenPoint);
  void Release(Scene& scene, Vector2 screenPoint);
  // Lets go of the press without clicking.
  void Cancel(Scene& scene);

  // The object whose widget holds the current press; nullptr when none does.
  GameObject* pressed(const Scene& scene) const;
  // The world object holding the current press while it is alive and
  // active; nullptr when none does.
  GameObject* worldPressed(const Scene& scene) const;

  // The topmost interface object catching presses at the point, if any.
  static GameObject* InterfaceTargetAt(Scene& scene, Vector2 screenPoint);
  static bool IsOverInterface(Scene& scene, Vector2 screenPoint) {
    return InterfaceTargetAt(scene, screenPoint) != nullptr;
  }

 private:
  // The nearest object at or above `object` with an enabled widget.
  static GameObject* HandlerOf(GameObject& object);
  static GameObject* HandlerAt(Scene& scene, Vector2 screenPoint);
  static void Slide(GameObject& handler, Vector2 screenPoint);
  // The object whose collider is under the point, seen from the main camera.
  static GameObject* WorldTargetAt(Scene& scene, Vector2 screenPoint);
  // Calls `hook` on each behaviour of `object` enabled when the call begins
  // and still enabled, alive and active at its turn.
  template <typename Hook>
  static void Notify(GameObject& object, Hook hook);
  void PressWorld(Scene& scene, Vector2 screenPoint);
  void ReleaseWorld(Scene& scene, Vector2 screenPoint);

  ObjectHandle pressed_;
  ObjectHandle worldPressed_;
  Vector2 lastPoint_;
};

}  // namespace platform
