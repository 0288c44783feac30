#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Color.h"
#include "platform/core/Event.h"

namespace platform {
class Renderer;
}  // namespace platform

namespace game {

// The marker under a pressed or dragged soldier, coloured by whether it may
// be put down where it is. Hidden at every wave start and end.
class DragIndicator : public platform::Behaviour {
 public:
  static constexpr const char* kColorProperty = "_Color";

  platform::Color canPlaceColor = platform::Color::green();
  platform::Color cantPlaceColor = platform::Color::red();
  // The marker; drawn with its first material.
  platform::Renderer* spriteRenderer = nullptr;

  void OnEnable() override;

  void EnableIndicator(bool enable);
  void SetCanPlace(bool canPlace);

};

}  // namespace game
