#pragma once

#include <optional>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

namespace platform {
class Camera;
}  // namespace platform

namespace game {

class DraggableObject;

// The field's side of a drag: where on the ground the finger puts the held
// object, and the end of a level dropping it. The press, moves and release
// reach the held object through its pointer hooks; the pointer dispatch
// knows which object that is, so nothing here tracks it.
class DragManager : public platform::Behaviour {
 public:
  // Set at creation.
  static inline platform::InstanceSlot<DragManager> Instance;

  // Its x and z are added to the finger's point on the ground, so the held
  // object stays visible beside the finger.
  platform::Vector3 offset;
  // Camera::main() at creation unless set; the rays start here.
  platform::Camera* mainCamera = nullptr;

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

  // The object the pointer holds in a drag now, if any.
  DraggableObject* Held();
  // Where an object standing at `current` goes for the finger at
  // `screenPoint`: the finger's point on the ground plus the offset, at the
  // object's own height. Empty when the finger points past the field.
  std::optional<platform::Vector3> HeldPosition(platform::Vector2 screenPoint, platform::Vector3 current) const;

  // The end of a level: a held object is reset and let go.
  void LevelEnd();
};

}  // namespace game
