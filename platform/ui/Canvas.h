#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Vector2.h"

namespace platform {

enum class CanvasRenderMode { ScreenSpaceOverlay };

// The root of a user interface, drawn over every camera. Widgets are laid
// out in canvas units, which a scale factor maps to screen pixels so the
// interface designed for the reference resolution fits any screen.
// Canvas space starts at the bottom-left corner of the screen, y up.
class Canvas : public Behaviour {
 public:
  CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
  int sortingOrder = 0;  // higher canvases draw on top
  Vector2 referenceResolution{1080.0f, 1920.0f};
  // 0 fits the reference width to the screen, 1 the height; between, the
  // two scales are blended in log space so doubling either side counts the same.
  float matchWidthOrHeight = 0.0f;
  // Every label of the canvas is drawn this much larger: the player's text
  // size. Layouts leave room for the larger setting by wrapping.
  float textScale = 1.0f;

  float ScaleFactorFor(Vector2 screenSize) const;
  float scaleFactor() const;  // for the current screen
  // The canvas in its own units: the screen divided by the scale factor.
  Vector2 size() const;

  Vector2 ScreenToCanvas(Vector2 screenPoint) const { return screenPoint / scaleFactor(); }
  Vector2 CanvasToScreen(Vector2 canvasPoint) const { return canvasPoint * scaleFactor(); }
};

}  // namespace platform
