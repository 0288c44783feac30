#pragma once

#include "platform/core/Behaviour.h"

namespace platform {
class GameObject;
class Image;
}  // namespace platform

namespace game {

// The ring that fills while a base loads one shot.
class ReloadUI : public platform::Behaviour {
 public:
  platform::GameObject* ReloadImageParent = nullptr;
  platform::Image* reloadImage = nullptr;

  void ShowReloadUI();
  void HideReloadUI();
  void SetFillAmount(float fill);
};

}  // namespace game
