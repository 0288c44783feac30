/*
 * Runs the map camera frame by frame: Update first glides on leftover velocity, then looks for a
 * new press, then drags, then eases the zoom and reports it. The drag velocity links two of these
 * steps, since the last drag step is what the glide goes on with after release.
 */
#include "game/flow/MapDragController.h"

#include "game/flow/ImageToggleEvent.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Ray.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Camera.h"

namespace game {

void MapDragController::Awake() {
  Instance = this;
  if (!Camera) Camera = mapCamera;
  if (Camera) targetFOV = startFOV = Camera->fieldOfView;
  canDrag = true;
}

void MapDragController::OnEnable() {
  // Lifts a lock left from earlier, such as the one MapManager sets when it moves on to the next
  // level.
  canDrag = true;
  // A panel shown over the map stops dragging until it is hidden again.
  Listen(ImageToggleEvent::OnImageToggle, [this](bool value) { SetCanDrag(value); });
}

void MapDragController::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

bool MapDragController::GroundPoint(platform::Vector3 screen, platform::Vector3& out) const {
  if (!mapCamera) return false;
  platform::RaycastHit hit;
  if (!platform::Physics::Raycast(mapCamera->ScreenPointToRay(screen), hit, platform::Mathf::Infinity, mapLayer)) {
    return false;
  }
  out = hit.point;
  return true;
}

int MapDragController::PointerCount() {
  const int touches = platform::Input::touchCount();
  return touches > 0 ? touches : 1;
}

// Height is left as given. The map camera must be set, which Update checks before calling.
void MapDragController::MoveTo(platform::Vector3 position) {
  position.x = platform::Mathf::Clamp(position.x, xLimits[0], xLimits[1]);
  position.z = platform::Mathf::Clamp(position.z, zLimits[0], zLimits[1]);
  mapCamera->transform().SetPosition(position);
}

float MapDragController::ZoomInput() const {
  if (!touchSupported) return -platform::Input::mouseScrollDelta().y;
  if (platform::Input::touchCount() != 2) return 0.0f;
  const platform::Touch first = platform::Input::GetTouch(0);
  const platform::Touch second = platform::Input::GetTouch(1);
  // Taking away each finger's last movement gives the spacing one step earlier. Fingers spreading
  // from 200 to 260 pixels return -60, which narrows the view and so zooms in.
  const platform::Vector2 before = (first.position - first.deltaPosition) - (second.position - second.deltaPosition);
  const platform::Vector2 now = first.position - second.position;
  return before.magnitude() - now.magnitude();
}

void MapDragController::Update() {
  // A lock stops gliding and zooming as well as dragging, and no zoom event is raised meanwhile.
  if (!canDrag || !mapCamera) return;
  platform::Vector3 position = mapCamera->transform().position();

  if (platform::Input::GetMouseButtonUp(0)) {
    isDragging = false;
  } else if (!isDragging) {
    position += dragVelocity;
    MoveTo(position);
    // Read back because MoveTo may have clamped it; a drag later in this frame must start from
    // where the camera really is.
    position = mapCamera->transform().position();
    // Applied once per frame: at 0.9, a speed of 1 drops under the 0.05 threshold after 29 frames.
    dragVelocity *= dragDeceleration;
    if (dragVelocity.magnitude() < dragStopThreshold) dragVelocity = {};
  }

  // A press on the interface (the tabs) is the interface's, not the map's.
  if (platform::Input::GetMouseButtonDown(0) && PointerCount() == 1 && !platform::Input::IsPointerOverUI()) {
    isDragging = GroundPoint(platform::Input::mousePosition(), dragOrigin);
  }

  if (platform::Input::GetMouseButton(0) && isDragging) {
    const platform::Vector3 pointer = platform::Input::touchCount() > 0
                                          ? platform::Vector3{platform::Input::GetTouch(0).position.x,
                                                              platform::Input::GetTouch(0).position.y, 0.0f}
                                          : platform::Input::mousePosition();
    platform::Vector3 hit;
    if (GroundPoint(pointer, hit)) {
      // The origin stays fixed during a drag. If the grabbed point is at x 10 and the pointer now
      // meets x 7, the camera moves by 3 at drag speed 1, bringing that point back under the
      // pointer.
      dragVelocity = (dragOrigin - hit) * dragSpeed;
      position += dragVelocity;
      MoveTo(position);
    }
  }

  const float zoom = ZoomInput();
  if (zoom != 0.0f) targetFOV = platform::Mathf::Clamp(targetFOV + zoom * zoomSpeed, minZoom, maxZoom);
  // Capped at 1 so a long frame lands on the target instead of passing it.
  const float step = platform::Mathf::Clamp01(smoothZoomSpeed * platform::Time::deltaTime());
  mapCamera->fieldOfView += (targetFOV - mapCamera->fieldOfView) * step;
  const float span = startFOV - minZoom;
  // With a start of 60 and a minimum of 5, a view of 32.5 reports 0.5; anything wider than the
  // start reports 1.
  OnZoomChanged.Raise(span > 0.0f ? platform::Mathf::Clamp01((mapCamera->fieldOfView - minZoom) / span) : 0.0f);
}

}  // namespace game
