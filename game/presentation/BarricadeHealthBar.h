#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Vector3.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

namespace game {

class BaseWall;

// The barricade's health as a bar over it, on the interface: each frame the
// bar is put where the wall's top shows on the screen and filled by its
// health share, so it follows hits, repairs and the higher maximum of an
// upgrade. The label gives the whole numbers.
class BarricadeHealthBar : public platform::Behaviour {
 public:
  BaseWall* wall = nullptr;  // the live one when not set
  platform::Image* fill = nullptr;
  platform::Text* label = nullptr;
  // From the wall's origin to the point the bar stands on.
  platform::Vector3 offset{0.0f, 2.2f, 0.0f};

  // The share of `maximum` left, 0..1; empty for a wall with no maximum.
  static float Fill(float health, float maximum);

  void LateUpdate() override;

 private:
  // What the label shows, so it is written only when it changes.
  int shownHealth_ = -1;
  int shownMaximum_ = -1;
};

}  // namespace game
