#pragma once

#include <functional>

#include "platform/core/Behaviour.h"
#include "platform/core/Vector3.h"
#include "platform/ui/UIEvent.h"

namespace game {

// A scene object that acts as a button when tapped (it needs a collider):
// where the last tapped one stands, then its listeners.
class WorldButton : public platform::Behaviour {
 public:
  static inline platform::Vector3 clickedPosition;

  platform::UIEvent<> onClick;

  void OnTap() override;
  void SetOnClick(std::function<void()> action) { onClick.AddListener(std::move(action)); }
};

}  // namespace game
