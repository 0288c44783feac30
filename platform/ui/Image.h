#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Color.h"

namespace platform {

enum class ImageType { Simple, Filled };

// Horizontal fills from the left, Vertical from the bottom, Radial360
// clockwise from the top: the directions the game's bars and timers use.
enum class FillMethod { Horizontal, Vertical, Radial360 };

// A tinted sprite filling its RectTransform. Filled images show only the
// fillAmount share of it, for health bars and cooldown rings.
class Image : public Behaviour {
 public:
  Color color = Color::white();
  std::string sprite;  // empty draws a plain rectangle of the colour
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  bool raycastTarget = true;  // whether presses on it are caught

  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float value);

 private:
  float fillAmount_ = 1.0f;
};

}  // namespace platform
