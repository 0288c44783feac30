#include "game/presentation/ScreenPlacement.h"

#include <optional>

#include "platform/core/GameObject.h"
#include "platform/core/Rect.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace game {

bool PlaceOverWorldPoint(platform::RectTransform& rect, const platform::Camera& camera, platform::Vector3 world) {
  const platform::Vector3 screen = camera.WorldToScreenPoint(world);
  if (!(screen.z > 0.0f)) return false;
  PlaceAtScreenPoint(rect, {screen.x, screen.y});
  return true;
}

void PlaceAtScreenPoint(platform::RectTransform& rect, platform::Vector2 screenPoint) {
  const platform::Transform* parent = rect.transform().parent();
  const platform::RectTransform* parentRect = parent ? parent->gameObject().GetComponent<platform::RectTransform>() : nullptr;
  // The pivot lands at the anchor point plus anchoredPosition, in the
  // rectangle it is laid out in (the parent's, else the whole canvas).
  std::optional<platform::Vector2> local;
  platform::Rect area;
  if (parentRect) {
    local = parentRect->ScreenToLocalPoint(screenPoint);
    area = parentRect->rect();
  } else {
    const platform::Canvas* canvas = rect.canvas();
    local = canvas ? canvas->ScreenToCanvas(screenPoint) : screenPoint;
    area = {platform::Vector2::zero(), canvas ? canvas->size() : platform::Vector2::zero()};
  }
  if (!local) return;
  const platform::Vector2 anchorPoint = rect.anchorMin + platform::Vector2::Scale(rect.anchorMax - rect.anchorMin, rect.pivot);
  rect.anchoredPosition = *local - area.position() - platform::Vector2::Scale(anchorPoint, area.size());
}

}  // namespace game
