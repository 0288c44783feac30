/*
 * Finds cameras by tag or screen point and converts points between world, viewport and screen
 * space. World points pass through the view matrix, the projection and then the pixel rectangle;
 * the way back undoes those steps by hand, and rays are built on it. Matrices and rectangles are
 * computed on each call from the transform, the public fields and the screen size, so changes show
 * at once. The lookups share the static list that enabling and disabling maintain.
 */
#include "platform/render/Camera.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/render/Screen.h"

namespace platform {

Camera* Camera::main() {
  const World* world = World::TryCurrent();
  if (!world) return nullptr;
  Camera* first = nullptr;
  for (Camera* camera : enabled_) {
    if (&camera->world() != world || camera->IsDestroyRequested()) continue;
    if (camera->gameObject().tag == kMainCameraTag) return camera;
    // Remembered only as the fallback; the walk goes on because a tagged camera may come later.
    if (!first) first = camera;
  }
  return first;
}

Camera* Camera::AtScreenPoint(Vector2 screenPoint) {
  const World* world = World::TryCurrent();
  if (!world) return nullptr;
  Camera* picked = nullptr;
  for (Camera* camera : enabled_) {
    if (&camera->world() != world || camera->IsDestroyRequested()) continue;
    if (!camera->pixelRect().Contains(screenPoint)) continue;
    if (!picked || camera->depth > picked->depth) picked = camera;
  }
  return picked;
}

void Camera::OnEnable() { enabled_.push_back(this); }

// Erasing closes the gap without reordering the rest, which keeps main()'s fallback the earliest
// enabled camera.
void Camera::OnDisable() { enabled_.erase(std::remove(enabled_.begin(), enabled_.end(), this), enabled_.end()); }

Rect Camera::pixelRect() const {
  const auto width = static_cast<float>(Screen::width());
  const auto height = static_cast<float>(Screen::height());
  // On a 1920x1080 screen, a rect of {0.5, 0, 0.5, 1} becomes {960, 0, 960, 1080}.
  return {rect_.x * width, rect_.y * height, rect_.width * width, rect_.height * height};
}

float Camera::aspect() const {
  const Rect pixels = pixelRect();
  return pixels.height > 0.0f ? pixels.width / pixels.height : 1.0f;
}

Matrix4x4 Camera::viewMatrix() const {
  const Transform& t = transform();
  // Undoes the object's pose in reverse: first the position moves to the origin, then the rotation
  // is taken back.
  return Matrix4x4::Rotate(Quaternion::Inverse(t.rotation())) * Matrix4x4::Translate(-t.position());
}

Matrix4x4 Camera::projectionMatrix() const {
  if (!orthographic) return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
  const float halfWidth = orthographicSize * aspect();
  return Matrix4x4::Ortho(-halfWidth, halfWidth, -orthographicSize, orthographicSize, nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  const Vector3 view = viewMatrix().MultiplyPoint3x4(world);
  const Vector3 ndc = projectionMatrix().MultiplyPoint(view);
  // Depth comes from view space because ndc.z is not a distance. A perspective point behind the
  // camera has negative z and its x and y mirrored, so check z before using them.
  return {(ndc.x + 1.0f) * 0.5f, (ndc.y + 1.0f) * 0.5f, view.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
  // The inverse of the projection, written out: at view depth z the
  // perspective view spans z * tan(fov / 2) either side of the centre.
  const float halfHeight =
      orthographic ? orthographicSize : viewport.z * Mathf::Tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
  // With a 60 degree view at depth 10, halfHeight is about 5.77; viewport y of 1 then lands 5.77
  // above the centre and 0.5 lands on it.
  const float halfWidth = halfHeight * aspect();
  const Vector3 view{(viewport.x * 2.0f - 1.0f) * halfWidth, (viewport.y * 2.0f - 1.0f) * halfHeight, viewport.z};
  const Transform& t = transform();
  return t.position() + t.rotation() * view;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
  const Rect pixels = pixelRect();
  // An empty rectangle divides by 1 instead of 0, so the result stays finite.
  const float width = pixels.width != 0.0f ? pixels.width : 1.0f;
  const float height = pixels.height != 0.0f ? pixels.height : 1.0f;
  return {(screen.x - pixels.x) / width, (screen.y - pixels.y) / height, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
  const Rect pixels = pixelRect();
  return {pixels.x + viewport.x * pixels.width, pixels.y + viewport.y * pixels.height, viewport.z};
}

Ray Camera::ViewportPointToRay(Vector3 viewport) const {
  const Vector3 onNearPlane = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
  const Transform& t = transform();
  // Orthographic rays run parallel; perspective ones fan out from the camera, which needs a
  // non-zero near plane, or both points coincide and leave no direction.
  const Vector3 direction = orthographic ? t.forward() : (onNearPlane - t.position()).normalized();
  return {onNearPlane, direction};
}

Ray Camera::ScreenPointToRay(Vector3 screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

}  // namespace platform
