#pragma once

#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

namespace platform {
class Camera;
class RectTransform;
}  // namespace platform

namespace game {

// Keeps interface elements over things on the field: the pivot of `rect`
// is moved onto the screen point of `world` seen by `camera`, in whatever
// rectangle it is laid out in. Returns false, leaving the element where it
// was, when the point lies behind the camera and has no place on the screen.
// Allocates nothing, so the hints may call it every frame.
bool PlaceOverWorldPoint(platform::RectTransform& rect, const platform::Camera& camera, platform::Vector3 world);

}  // namespace game
