#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Vector3.h"

namespace platform {
class Camera;
}  // namespace platform

namespace game {

// Something the player can pick up with a finger and move over the field.
// A press (the tap hook) starts the drag unless the game is over, dragging
// is off or the robot menu is open; DragManager then moves the object and
// ends the drag when the finger lifts.
class DraggableObject : public platform::Behaviour {
 public:
  // The scene's main camera, taken at creation.
  platform::Camera* mainCamera = nullptr;
  // Where the object stood at creation.
  platform::Vector3 startPos;
  bool canDrag = false;

  void Awake() override;
  void OnTap() override;

  virtual void StartDrag() {}
  // Drops the drag without placing (a level that ended mid-drag).
  virtual void ResetMove() {}
  // Called after each move of the finger.
  virtual void MoveObject() {}
  // The finger lifted: DragManager forgets the object.
  virtual void EndDrag();
};

}  // namespace game
