#pragma once

#include "platform/core/Behaviour.h"

namespace platform {
class Camera;
class RectTransform;
}  // namespace platform

namespace game {

// Keeps a camera drawing into the screen box of an interface element, so a
// 3D view sits in a menu wherever the layout puts the element, follows its
// bumps and shows only while the element does.
class CameraFrame : public platform::Behaviour {
 public:
  platform::Camera* camera = nullptr;
  platform::RectTransform* frame = nullptr;

  void Start() override { Fit(); }
  void LateUpdate() override { Fit(); }
  void OnDisable() override;

  void Fit();
};

}  // namespace game
