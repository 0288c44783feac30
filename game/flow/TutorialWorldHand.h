#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/ObjectHandle.h"

namespace platform {
class RectTransform;
}

namespace game {

// The tutorial's hand in the field: a point in the world that tweens move
// and scale, drawn as an interface image kept over that point's projection
// through the main camera. The image shows exactly while this object is
// active.
class TutorialWorldHand : public platform::Behaviour {
 public:
  // Under a rectangle that fills the canvas, anchored at its middle.
  platform::RectTransform* image = nullptr;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  void Follow();
  // The image lives on the canvas, which may go first when the scene is
  // taken down: reached by handle, never by the pointer.
  platform::RectTransform* Image() const;

  platform::ObjectHandle image_;
};

}  // namespace game
