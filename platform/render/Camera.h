#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Color.h"
#include "platform/core/Ray.h"
#include "platform/core/Rect.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/render/Matrix4x4.h"

namespace platform {

// A view into the scene from its object's position and rotation: it looks
// along the object's forward (+z) with its up as y. Scale is ignored.
//
// Screen points are pixels from the bottom-left corner of the screen with y
// up; viewport points are 0..1 across this camera's own rectangle; the z of
// either is the distance in front of the camera in world units.
class Camera : public Behaviour {
 public:
  static constexpr const char* kMainCameraTag = "MainCamera";

  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  bool orthographic = false;
  float orthographicSize = 5.0f;  // half the view's height in world units
  float depth = 0.0f;             // cameras draw in rising depth order
  // What the camera's rectangle is cleared to before it draws; with zero
  // alpha the colour below is kept and only depth is cleared, so the view
  // draws over what is already there (a model over a menu panel).
  Color clearColor = Color::black();
  // Drawn after the interface instead of before it, still in depth order
  // among such cameras: a 3D preview inside a menu panel.
  bool overInterface = false;

  // The enabled camera tagged MainCamera in the current world, else the
  // first enabled camera; nullptr when there is none.
  static Camera* main();
  // The enabled camera of the current world that draws at the screen point
  // (pixels, bottom-left origin), the deepest where several overlap (the
  // one drawn last, so the one the player sees); nullptr when none does.
  static Camera* AtScreenPoint(Vector2 screenPoint);

  // Normalized to the screen. Not clamped: a rectangle partly or wholly off
  // the screen keeps its size and draws only what lands on the screen, which
  // is how a menu slides a view away.
  Rect rect() const { return rect_; }
  void SetRect(Rect value) { rect_ = value; }
  Rect pixelRect() const;
  float aspect() const;

  Matrix4x4 viewMatrix() const;  // world to view space
  Matrix4x4 projectionMatrix() const;

  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 ScreenToViewportPoint(Vector3 screen) const;
  Vector3 ViewportToScreenPoint(Vector3 viewport) const;
  // Starts on the near plane; the z of the point is ignored.
  Ray ViewportPointToRay(Vector3 viewport) const;
  Ray ScreenPointToRay(Vector3 screen) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  // Enabled cameras of every world, in the order they were enabled: main()
  // is asked per unit per frame (health bars face it), so it must not walk
  // the scene.
  static inline std::vector<Camera*> enabled_;

  Rect rect_{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace platform
