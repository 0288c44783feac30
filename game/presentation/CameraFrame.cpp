/*
 * Matches the camera's enabled state and viewport to the frame element. A missing or inactive
 * frame switches the camera off.
 */
#include "game/presentation/CameraFrame.h"

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"

namespace game {

void CameraFrame::OnDisable() {
  if (camera) camera->SetEnabled(false);
}

void CameraFrame::Fit() {
  if (!camera) return;
  const bool shown = frame && frame->gameObject().activeInHierarchy();
  if (camera->enabled() != shown) camera->SetEnabled(shown);
  const float width = static_cast<float>(platform::Screen::width());
  const float height = static_cast<float>(platform::Screen::height());
  if (!shown || width <= 0.0f || height <= 0.0f) return;
  const platform::Rect box = frame->ScreenRect();
  // The viewport is in shares of the screen: a box at x 270, 540 wide, on a 1080 wide screen gives
  // 0.25 and 0.5.
  camera->SetRect({box.x / width, box.y / height, box.width / width, box.height / height});
}

}  // namespace game
