/*
 * Projects the world point through the camera and moves the rect's pivot to the resulting x and y.
 */
#include "game/presentation/ScreenPlacement.h"

#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"

namespace game {

bool PlaceOverWorldPoint(platform::RectTransform& rect, const platform::Camera& camera, platform::Vector3 world) {
  const platform::Vector3 screen = camera.WorldToScreenPoint(world);
  // Written as a negated test so that a NaN depth is refused too.
  if (!(screen.z > 0.0f)) return false;
  rect.SetPivotOnScreen({screen.x, screen.y});
  return true;
}

}  // namespace game
