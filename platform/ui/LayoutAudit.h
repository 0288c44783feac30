#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Rect.h"

namespace platform {

class Scene;
class Text;

// Reads a screen as a player would: every label that shows must be whole
// (inside the screen and inside the panel or key it sits on), apart from
// every other label, and no smaller than a floor. A label wholly off the
// screen (a page slid away) or under an opaque page drawn over it counts as
// hidden. The letters' extent comes from the caller, since the font lives in
// the backend.
class LayoutAudit {
 public:
  // The box a label's letters cover inside `area`, both in the label's own
  // units (its RectTransform's rect()); empty when it draws nothing.
  using Measure = std::function<Rect(const Text& text, Rect area)>;

  struct Label {
    const Text* text;
    Rect ink;          // screen pixels
    float pixelSize;   // the font's size on screen
    std::size_t order; // in drawing order
  };

  // One line per fault, naming the labels by their objects.
  static std::vector<std::string> Check(Scene& scene, const Measure& measure, float minPixelSize);
  // The labels a player sees, in drawing order.
  static std::vector<Label> VisibleLabels(Scene& scene, const Measure& measure);
};

}  // namespace platform
