#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Vector3.h"

namespace platform {
class Camera;
}

namespace game {

// Moves the map camera with the pointer (a flick keeps it gliding, slowing
// down) and zooms it with a pinch or the wheel, inside the authored bounds.
// Only while the world map is shown: it lives on the map's object.
class MapDragController : public platform::Behaviour {
 public:
  static inline platform::InstanceSlot<MapDragController> Instance;
  // The zoom as a fraction: 0 fully in, 1 at the starting view.
  static inline platform::WorldEvent<float> OnZoomChanged;

  bool canDrag = true;
  // The camera whose view sets the starting zoom; the map camera if unset.
  platform::Camera* Camera = nullptr;
  platform::Camera* mapCamera = nullptr;
  float targetFOV = 60.0f;
  float startFOV = 60.0f;
  float xLimits[2] = {-1e9f, 1e9f};
  float zLimits[2] = {-1e9f, 1e9f};
  float minZoom = 5.0f;
  float maxZoom = 100.0f;
  float dragDeceleration = 0.9f;
  float dragStopThreshold = 0.05f;
  platform::Vector3 dragVelocity;
  float dragSpeed = 1.0f;
  float smoothZoomSpeed = 1.0f;
  float zoomSpeed = 1.0f;
  // The height of the map's ground, which the pointer's ray grabs.
  float groundHeight = 0.0f;
  bool touchSupported = false;
  platform::Vector3 dragOrigin;
  bool isDragging = false;

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  void Update() override;

  void SetCanDrag(bool value) { canDrag = value; }

 private:
  // Where the ray through `screen` meets the ground; false when it points away.
  bool GroundPoint(platform::Vector3 screen, platform::Vector3& out) const;
  void MoveTo(platform::Vector3 position);
  float ZoomInput() const;
};

}  // namespace game
