#pragma once

#include <optional>

#include "platform/core/Quaternion.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

namespace platform {
class RectTransform;
}

namespace game {

// Copies where an interface element stands and puts another one there, for
// a pointer that must sit on a control of another panel.
class ScreenRectUtilityExtensions {
 public:
  // Where a screen-space rectangle stands. `position` is its pivot on the
  // screen in pixels, `scale` the product of its own and its parents' scales.
  struct CopiedProperties {
    platform::Vector3 position;
    platform::Quaternion rotation;
    platform::Vector3 scale = platform::Vector3::one();
    platform::Vector2 anchorMin;
    platform::Vector2 anchorMax;
    platform::Vector2 pivot;
    platform::Vector2 anchoredPosition;
    platform::Vector2 offsetMin;
    platform::Vector2 offsetMax;
  };

  static constexpr const char* kMissingTarget = "Target ScreenRect is not set.";

  // Also kept as the last copied placement.
  CopiedProperties CopyWorldTransform(const platform::RectTransform& source);
  // Anchors, pivot, anchored position and offsets, then the screen position
  // and the rotation; the target keeps its scale.
  static void PasteWorldTransform(platform::RectTransform* target, const CopiedProperties& record);
  // The last copied placement with its scale: the target's local scale
  // becomes the copied scale over its parent's (the copied scale itself
  // without a parent). Nothing before the first copy.
  void PasteWorldTransform(platform::RectTransform* target) const;

 private:
  std::optional<CopiedProperties> last_;
};

}  // namespace game
