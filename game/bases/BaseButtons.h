#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Vector3.h"

namespace platform {
class Button;
class Camera;
class RectTransform;
}  // namespace platform

namespace game {

class Base;

// The buy-and-upgrade controls of the Upgrade page, one per base. Each stands
// over its base where the field's camera shows it, is hidden while its base
// has no spot on the current field, and can be pressed only while the wallet
// covers what it would buy. Placed every frame the page shows, since each
// map level lays its bases out anew and the window may change shape.
class BaseButtons : public platform::Behaviour {
 public:
  struct Control {
    Base* base = nullptr;
    // Anchored at the bottom-left corner of the page, which fills the canvas
    // while it shows, so its position is the base's point in canvas units.
    platform::RectTransform* rect = nullptr;
    platform::Button* button = nullptr;
  };

  const platform::Camera* camera = nullptr;
  std::vector<Control> controls;
  // The point of a base the centre of its control covers, from the base's foot.
  platform::Vector3 anchorOnBase{};

  // At once, so the first frame drawn already has them in place.
  void OnEnable() override { Refresh(); }
  void LateUpdate() override { Refresh(); }

  void Refresh();
};

}  // namespace game
