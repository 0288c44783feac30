/*
 * Scales a label's font size by its canvas: 40 at textScale 1.5 gives 60. Without a RectTransform
 * or canvas it stays 40.
 */
#include "platform/ui/Text.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace platform {

float Text::drawnSize() const {
  const RectTransform* rect = gameObject().GetComponent<RectTransform>();
  const Canvas* canvas = rect ? rect->canvas() : nullptr;
  return static_cast<float>(fontSize) * (canvas ? canvas->textScale : 1.0f);
}

}  // namespace platform
