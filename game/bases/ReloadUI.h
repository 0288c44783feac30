#pragma once

#include "platform/core/Behaviour.h"

namespace platform {
class GameObject;
class Image;
}  // namespace platform

namespace game {

// A base's reload display: the ring that fills while the base loads one
// shot. The base shows its object while a soldier stands on it.
class ReloadUI : public platform::Behaviour {
 public:
  platform::GameObject* ReloadImageParent = nullptr;
  platform::Image* reloadImage = nullptr;

  void ShowReloadUI();
  void HideReloadUI();
  void SetFillAmount(float fill);
};

}  // namespace game
