#pragma once

#include <optional>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

namespace platform {
class Camera;
}  // namespace platform

namespace game {

class DraggableObject;
class GameManager;

// Moves the object the player holds under the finger, over the ground, and
// ends the drag when the finger lifts. The finger is touch 0 when a touch
// screen reports one and the primary pointer otherwise, so the desktop and
// injected input drive it the same way. Runs only while a level is played.
class DragManager : public platform::Behaviour {
 public:
  // Set at creation.
  static inline DragManager* Instance = nullptr;

  DraggableObject* draggingObject = nullptr;
  // Its x and z are added to the finger's point on the ground, so the held
  // object stays visible beside the finger.
  platform::Vector3 offset;
  // Camera::main() at creation unless set; the rays start here.
  platform::Camera* mainCamera = nullptr;
  GameManager* game = nullptr;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;
  void Update() override;

  // The end of a level: a held object is reset and forgotten.
  void LevelEnd();

 private:
  // Where the finger is this frame, if anywhere.
  static std::optional<platform::Vector2> FingerPosition();
  // The finger's point on the ground; empty when it points past the field.
  std::optional<platform::Vector3> GroundPoint(platform::Vector2 screenPoint);

};

}  // namespace game
