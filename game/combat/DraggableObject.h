#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

namespace platform {
class Camera;
}  // namespace platform

namespace game {

// Something the player can pick up with a finger and move over the field.
// A press (the tap hook) starts the drag unless the game is over, dragging
// is off or the robot menu is open; from the press on, the held pointer
// carries the object to the finger's point on the ground (DragManager), and
// the release ends the drag there. A drag still held when the level stops
// being played is dropped without ending.
class DraggableObject : public platform::Behaviour {
 public:
  // The scene's main camera, taken at creation.
  platform::Camera* mainCamera = nullptr;
  // Where the object stood at creation.
  platform::Vector3 startPos;
  bool canDrag = false;

  void Awake() override;
  void OnDisable() override;
  void OnTap() override;
  void OnPointerPress(platform::Vector2 screenPoint) override;
  void OnPointerDrag(platform::Vector2 screenPoint) override;
  void OnPointerRelease(platform::Vector2 screenPoint) override;

  bool dragging() const { return dragging_; }
  // Drops the drag without placing: ResetMove, and the pointer no longer
  // moves the object.
  void CancelDrag();

  virtual void StartDrag() {}
  // Drops the drag without placing (a level that ended mid-drag).
  virtual void ResetMove() {}
  // Called after each move of the finger.
  virtual void MoveObject() {}
  // The finger lifted; overrides place the object and call this.
  virtual void EndDrag();

 private:
  // Carries the object under the finger; false when the drag is dropped
  // because no level is being played.
  bool Follow(platform::Vector2 screenPoint);

  bool dragging_ = false;
};

}  // namespace game
