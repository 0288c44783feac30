#include "game/flow/ScreenRectUtilityExtensions.h"

#include <array>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"

namespace game {

namespace {

using platform::RectTransform;
using platform::Vector2;
using platform::Vector3;

// The pivot's screen point, read from the laid-out corners.
Vector3 PivotOnScreen(const RectTransform& rect) {
  const std::array<Vector3, 4> corners = rect.GetWorldCorners();
  const Vector3 low = corners[0];
  const Vector3 high = corners[2];
  return {low.x + (high.x - low.x) * rect.pivot.x, low.y + (high.y - low.y) * rect.pivot.y, 0.0f};
}

// Moves the anchored position until the pivot lands on `screen`. The layout
// is linear in the anchored position, so one probe step per axis gives the
// pixels a canvas unit moves the pivot, whatever the canvas and parents scale.
void MovePivotTo(RectTransform& rect, Vector3 screen) {
  const Vector2 start = rect.anchoredPosition;
  const Vector3 at = PivotOnScreen(rect);
  rect.anchoredPosition = start + Vector2{1.0f, 1.0f};
  const Vector3 probe = PivotOnScreen(rect);
  rect.anchoredPosition = start;
  const float perUnitX = probe.x - at.x;
  const float perUnitY = probe.y - at.y;
  // A zero scale puts every position on the same pixel: nothing to solve.
  if (std::fabs(perUnitX) < 1e-6f || std::fabs(perUnitY) < 1e-6f) return;
  rect.anchoredPosition = start + Vector2{(screen.x - at.x) / perUnitX, (screen.y - at.y) / perUnitY};
}

}  // namespace

ScreenRectUtilityExtensions::CopiedProperties ScreenRectUtilityExtensions::CopyWorldTransform(
    const RectTransform& source) {
  const platform::Transform& transform = source.gameObject().transform();
  CopiedProperties record;
  record.position = PivotOnScreen(source);
  record.rotation = transform.rotation();
  record.scale = transform.lossyScale();
  record.anchorMin = source.anchorMin;
  record.anchorMax = source.anchorMax;
  record.pivot = source.pivot;
  record.anchoredPosition = source.anchoredPosition;
  record.offsetMin = source.anchoredPosition - Vector2{source.sizeDelta.x * source.pivot.x,
                                                       source.sizeDelta.y * source.pivot.y};
  record.offsetMax = record.offsetMin + source.sizeDelta;
  last_ = record;
  return record;
}

void ScreenRectUtilityExtensions::PasteWorldTransform(RectTransform* target, const CopiedProperties& record) {
  if (!target) {
    platform::Log::Error(kMissingTarget);
    return;
  }
  target->anchorMin = record.anchorMin;
  target->anchorMax = record.anchorMax;
  target->pivot = record.pivot;
  target->anchoredPosition = record.anchoredPosition;
  target->sizeDelta = record.offsetMax - record.offsetMin;
  MovePivotTo(*target, record.position);
  target->gameObject().transform().SetRotation(record.rotation);
}

void ScreenRectUtilityExtensions::PasteWorldTransform(RectTransform* target) const {
  if (!target) {
    platform::Log::Error(kMissingTarget);
    return;
  }
  if (!last_) return;
  platform::Transform& transform = target->gameObject().transform();
  const platform::Transform* parent = transform.parent();
  const Vector3 parentScale = parent ? parent->lossyScale() : Vector3::one();
  const auto over = [](float copied, float by) { return by == 0.0f ? copied : copied / by; };
  // Scaled first, so the placement that follows measures the final size.
  transform.SetLocalScale(
      {over(last_->scale.x, parentScale.x), over(last_->scale.y, parentScale.y), over(last_->scale.z, parentScale.z)});
  PasteWorldTransform(target, *last_);
}

}  // namespace game
