/*
 * Turns anchors, pivot, rotation and scale into a place on the screen, and screen points back into
 * a widget's own space. Layout is not cached: a query walks up the parents until a canvas object
 * or a parent without a RectTransform, so it sees the present fields and screen size. RectIn and
 * PivotIn hold the layout rules for both directions: LocalToCanvas climbs from the widget to the
 * top, and CanvasToLocal undoes the same steps from the top down. Canvas units and pixels are
 * converted only at the ends, by the scale factor.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/GameObject.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"

namespace platform {

Canvas* RectTransform::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

RectTransform* RectTransform::layoutParent() const {
  // A canvas object ends the walk even when it sits below other widgets, so their rectangles do
  // not affect it.
  if (fillsCanvas()) return nullptr;
  const Transform* parent = transform().parent();
  return parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

bool RectTransform::fillsCanvas() const { return gameObject().GetComponent<Canvas>() != nullptr; }

float RectTransform::scaleFactor() const {
  const Canvas* owner = canvas();
  return owner ? owner->scaleFactor() : 1.0f;
}

Rect RectTransform::ParentRect() const {
  if (const RectTransform* parent = layoutParent()) return parent->rect();
  return TopArea();
}

Rect RectTransform::TopArea() const {
  const Canvas* owner = canvas();
  const Vector2 area = owner ? owner->size()
                             : Vector2{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  return {Vector2::zero(), area};
}

Rect RectTransform::RectIn(const Rect& parent, bool fills) const {
  const Vector2 parentSize = parent.size();
  // Anchors at 0 and 1 in a parent 1000 wide with a sizeDelta of -40 give a width of 960. With a
  // pivot of 0.5 the rectangle then runs from -480 to 480, which keeps the pivot at the origin.
  const Vector2 full = fills ? parentSize : Vector2::Scale(anchorMax - anchorMin, parentSize) + sizeDelta;
  return {-Vector2::Scale(pivot, full), full};
}

Vector2 RectTransform::PivotIn(const Rect& parent, bool fills) const {
  if (fills) return parent.position() + Vector2::Scale(pivot, parent.size());
  // Anchors at 0.2 and 0.6 with a pivot of 0.5 meet at 0.4. In a parent 1000 wide whose left edge
  // is at -500 that is -100, before anchoredPosition is added.
  const Vector2 anchorPoint = anchorMin + Vector2::Scale(anchorMax - anchorMin, pivot);
  return parent.position() + Vector2::Scale(anchorPoint, parent.size()) + anchoredPosition;
}

Rect RectTransform::rect() const { return RectIn(ParentRect(), fillsCanvas()); }

Vector2 RectTransform::PivotInParent() const { return PivotIn(ParentRect(), fillsCanvas()); }

Vector3 RectTransform::LocalToCanvas(Vector3 local) const {
  // The canvas object is laid over the screen as it stands; its own
  // rotation and scale would tip the whole interface, so they are ignored.
  const Transform& t = transform();
  // Scale comes first, then rotation; CanvasToLocal has to undo them in the opposite order.
  const Vector3 shaped = fillsCanvas() ? local : t.localRotation() * Vector3::Scale(t.localScale(), local);
  const Vector3 inParent = Vector3(PivotInParent()) + shaped;
  const RectTransform* parent = layoutParent();
  return parent ? parent->LocalToCanvas(inParent) : inParent;
}

std::optional<Vector3> RectTransform::CanvasToLocal(Vector3 canvasPoint) const {
  Rect ownRect;
  return CanvasToLocal(canvasPoint, ownRect);
}

// Each level needs its parent's rectangle, which the parent's own step has
// just worked out: asking rect() instead would walk up to the canvas again
// from every level.
std::optional<Vector3> RectTransform::CanvasToLocal(Vector3 canvasPoint, Rect& ownRect) const {
  const bool fills = fillsCanvas();
  const Transform* above = fills ? nullptr : transform().parent();
  const RectTransform* parent = above ? above->gameObject().GetComponent<RectTransform>() : nullptr;
  std::optional<Vector3> inParent = canvasPoint;
  Rect parentRect;
  if (parent) {
    inParent = parent->CanvasToLocal(canvasPoint, parentRect);
  } else {
    parentRect = TopArea();
  }
  // The rectangle does not depend on scale, so it is filled in even when the point turns out to
  // have no place.
  ownRect = RectIn(parentRect, fills);
  if (!inParent) return std::nullopt;
  const Vector3 shaped = *inParent - Vector3(PivotIn(parentRect, fills));
  if (fills) return shaped;
  const Transform& t = transform();
  const Vector3 scale = t.localScale();
  // A zero x or y scale cannot be divided out. A zero z scale is let through with z as 0, since
  // screen points use only x and y.
  if (scale.x == 0.0f || scale.y == 0.0f) return std::nullopt;
  const Vector3 unrotated = Quaternion::Inverse(t.localRotation()) * shaped;
  return Vector3{unrotated.x / scale.x, unrotated.y / scale.y, scale.z != 0.0f ? unrotated.z / scale.z : 0.0f};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  const Rect local = rect();
  const float factor = scaleFactor();
  const Vector3 corners[4] = {{local.xMin(), local.yMin()},
                              {local.xMin(), local.yMax()},
                              {local.xMax(), local.yMax()},
                              {local.xMax(), local.yMin()}};
  std::array<Vector3, 4> world;
  for (std::size_t i = 0; i < world.size(); ++i) world[i] = LocalToCanvas(corners[i]) * factor;
  return world;
}

Rect RectTransform::ScreenRect() const {
  const std::array<Vector3, 4> corners = GetWorldCorners();
  Vector2 low = static_cast<Vector2>(corners[0]);
  Vector2 high = low;
  // Rotation can make any corner the lowest or highest, so all are compared: a square of 100
  // pixels turned by 45 degrees gives a box about 141 wide.
  for (const Vector3& corner : corners) {
    low = Vector2::Min(low, static_cast<Vector2>(corner));
    high = Vector2::Max(high, static_cast<Vector2>(corner));
  }
  return Rect::MinMaxRect(low.x, low.y, high.x, high.y);
}

Rect RectTransform::CanvasRect() const {
  const Rect screen = ScreenRect();
  const float factor = scaleFactor();
  return {screen.x / factor, screen.y / factor, screen.width / factor, screen.height / factor};
}

std::optional<Vector2> RectTransform::ScreenToLocalPoint(Vector2 screenPoint) const {
  const std::optional<Vector3> local = CanvasToLocal(Vector3(screenPoint / scaleFactor()));
  if (!local) return std::nullopt;
  return static_cast<Vector2>(*local);
}

void RectTransform::SetPivotOnScreen(Vector2 screenPoint) {
  const Transform* parent = transform().parent();
  const RectTransform* parentRect = parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
  // The pivot lands at the anchor point plus anchoredPosition, in the
  // rectangle it is laid out in.
  std::optional<Vector2> local;
  Rect area;
  // The point is taken into the parent's space, not this widget's: the widget's own rotation and
  // scale act about its pivot and so do not move it.
  if (parentRect) {
    const std::optional<Vector3> inParent =
        parentRect->CanvasToLocal(Vector3(screenPoint / parentRect->scaleFactor()), area);
    if (inParent) local = static_cast<Vector2>(*inParent);
  } else {
    const Canvas* layoutCanvas = canvas();
    local = layoutCanvas ? layoutCanvas->ScreenToCanvas(screenPoint) : screenPoint;
    area = {Vector2::zero(), layoutCanvas ? layoutCanvas->size() : Vector2::zero()};
  }
  if (!local) return;
  const Vector2 anchorPoint = anchorMin + Vector2::Scale(anchorMax - anchorMin, pivot);
  // PivotIn solved for anchoredPosition. In a canvas 1080 wide with anchors and pivot at 0.5, the
  // anchor point is 540, so a pivot wanted at 700 needs 160.
  anchoredPosition = *local - area.position() - Vector2::Scale(anchorPoint, area.size());
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
  // Testing in the widget's own space follows its rotation, where the box from ScreenRect would
  // also take in the empty corners. A zero scale gives no point and so no hit.
  const std::optional<Vector2> local = ScreenToLocalPoint(screenPoint);
  return local && rect().Contains(*local);
}

}  // namespace platform
