/*
 * Derives the factor between canvas units and screen pixels from the screen size and the reference
 * resolution.
 */
#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/core/Mathf.h"
#include "platform/render/Screen.h"

namespace platform {

float Canvas::ScaleFactorFor(Vector2 screenSize) const {
  // The logarithms below need positive ratios, and size() divides by the result, so an empty size
  // gives 1.
  if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screenSize.x <= 0.0f ||
      screenSize.y <= 0.0f) {
    return 1.0f;
  }
  const float widthLog = std::log2(screenSize.x / referenceResolution.x);
  const float heightLog = std::log2(screenSize.y / referenceResolution.y);
  // Against 1080 x 1920, a 2160 x 1920 screen gives logs 1 and 0; a match of 0.5 then gives
  // exp2(0.5), about 1.41.
  return std::exp2(Mathf::Lerp(widthLog, heightLog, matchWidthOrHeight));
}

float Canvas::scaleFactor() const {
  return ScaleFactorFor({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
}

Vector2 Canvas::size() const {
  return Vector2{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())} / scaleFactor();
}

}  // namespace platform
