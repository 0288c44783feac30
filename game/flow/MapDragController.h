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
// A drag starts with exactly one finger down (the mouse counts as one on
// the desktop), on the map's ground: a ray through the pointer against
// `mapLayer`. Only while the world map is shown: it lives on the map's
// object.
class MapDragController : public platform::Behaviour {
 public:
  // The layer of the map's ground, which a drag grabs.
  static constexpr int kMapLayer = 10;
  static constexpr const char* kMapLayerName = "Map";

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
  // The layers a drag's ray may hit (a mask).
  int mapLayer = 0;
  bool touchSupported = false;
  platform::Vector3 dragOrigin;
  bool isDragging = false;

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  void Update() override;

  void SetCanDrag(bool value) { canDrag = value; }

 private:
  // Where the ray through `screen` meets the map's layer; false when it
  // meets nothing there.
  bool GroundPoint(platform::Vector3 screen, platform::Vector3& out) const;
  // Fingers on the screen, or the mouse as one when none is.
  static int PointerCount();
  void MoveTo(platform::Vector3 position);
  float ZoomInput() const;
};

}  // namespace game
