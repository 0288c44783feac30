#pragma once

#include "platform/core/Rect.h"

namespace platform {

// The game is laid out for a phone held upright. A window wider than
// kWidest (width over height) shows it in a centred upright box of kShape
// with bars either side rather than stretching the interface sideways.
struct Letterbox {
  static constexpr float kShape = 9.0f / 16.0f;
  static constexpr float kWidest = 3.0f / 4.0f;

  // The box in window pixels, bottom-left origin, whole pixels.
  static Rect BoxFor(int windowWidth, int windowHeight) {
    const float width = static_cast<float>(windowWidth);
    const float height = static_cast<float>(windowHeight);
    if (windowHeight <= 0 || width <= height * kWidest) return {0.0f, 0.0f, width, height};
    const float boxWidth = static_cast<float>(static_cast<int>(height * kShape + 0.5f));
    const float left = static_cast<float>(static_cast<int>((width - boxWidth) * 0.5f));
    return {left, 0.0f, boxWidth, height};
  }
};

}  // namespace platform
