#pragma once

#include <array>
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Rect.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

namespace platform {

class Canvas;

// Places a widget inside its parent's rectangle. The anchors are fractions
// of the parent rectangle; where they coincide the widget has a fixed size
// (sizeDelta), where they spread apart it stretches with the parent and
// sizeDelta is what it adds. anchoredPosition moves the pivot away from the
// matching point between the anchors.
//
// The object's Transform adds rotation and scale about the pivot; its
// position is not used, since the anchors place the widget. The object that
// holds the Canvas fills the whole canvas; a widget whose parent has no
// RectTransform is laid out in the canvas above it.
class RectTransform : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition{};
  Vector2 sizeDelta{100.0f, 100.0f};

  // In canvas units, before scale and rotation, with the pivot at the origin.
  Rect rect() const;
  Vector2 size() const { return rect().size(); }

  // In screen pixels: bottom-left, top-left, top-right, bottom-right.
  std::array<Vector3, 4> GetWorldCorners() const;
  // The screen-pixel box around the corners, for hit tests and layout reads.
  Rect ScreenRect() const;
  // The same box in canvas units.
  Rect CanvasRect() const;

  // The point in this widget's own space (pivot at the origin), or nothing
  // when a zero scale makes every point of the screen the same one.
  std::optional<Vector2> ScreenToLocalPoint(Vector2 screenPoint) const;
  // Moves the pivot onto the screen point, in whatever rectangle this is
  // laid out in (the parent's, else the canvas): what keeps an element over
  // a thing on the field. Left where it is when a zero scale gives the
  // point no place.
  void SetPivotOnScreen(Vector2 screenPoint);
  bool ContainsScreenPoint(Vector2 screenPoint) const;

  // The nearest canvas at or above this object; nullptr when there is none,
  // and then canvas units are screen pixels.
  Canvas* canvas() const;

 private:
  // The widget this one is laid out in; nullptr at the top of a canvas.
  RectTransform* layoutParent() const;
  bool fillsCanvas() const;
  // The rectangle this widget is laid out in, in the parent's own space.
  Rect ParentRect() const;
  // The canvas's area, for a widget with no layout parent.
  Rect TopArea() const;
  // rect() and PivotInParent() from the parent's rectangle, so that a walk
  // down a hierarchy works each level's rectangle out once.
  Rect RectIn(const Rect& parent, bool fills) const;
  Vector2 PivotIn(const Rect& parent, bool fills) const;
  // Where the pivot lands in the parent's own space.
  Vector2 PivotInParent() const;
  Vector3 LocalToCanvas(Vector3 local) const;
  std::optional<Vector3> CanvasToLocal(Vector3 canvasPoint) const;
  // The same, giving this widget's rect() too, found on the way.
  std::optional<Vector3> CanvasToLocal(Vector3 canvasPoint, Rect& ownRect) const;
  float scaleFactor() const;
};

}  // namespace platform
