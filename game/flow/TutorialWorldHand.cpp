/*
 * Projects this object's world position through the main camera and lays a canvas image on that
 * point. Awake turns the image pointer into a handle, and the other methods resolve that handle
 * afresh on each use, doing nothing when it yields no object. Follow runs on enabling and in
 * LateUpdate.
 */
#include "game/flow/TutorialWorldHand.h"

#include <optional>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"

namespace game {

void TutorialWorldHand::Awake() {
  if (image) image_ = image->gameObject().handle();
}

platform::RectTransform* TutorialWorldHand::Image() const {
  platform::GameObject* object = gameObject().scene().Resolve(image_);
  return object ? object->GetComponent<platform::RectTransform>() : nullptr;
}

void TutorialWorldHand::OnEnable() {
  platform::RectTransform* shown = Image();
  if (!shown) return;
  shown->gameObject().SetActive(true);
  // Places the image at once, so it does not wait at its old spot for the next LateUpdate.
  Follow();
}

void TutorialWorldHand::OnDisable() {
  if (platform::RectTransform* shown = Image()) shown->gameObject().SetActive(false);
}

void TutorialWorldHand::LateUpdate() { Follow(); }

void TutorialWorldHand::Follow() {
  const platform::Camera* camera = platform::Camera::main();
  platform::RectTransform* image = Image();
  if (!image || !camera) return;
  const platform::Vector3 screen = camera->WorldToScreenPoint(transform().position());
  const auto* parent = image->gameObject().transform().parent();
  const auto* area = parent ? parent->gameObject().GetComponent<platform::RectTransform>() : nullptr;
  if (!area) return;
  // The point is taken in the parent's rectangle because anchoredPosition is measured within the
  // parent, not in screen pixels.
  const std::optional<platform::Vector2> local = area->ScreenToLocalPoint({screen.x, screen.y});
  if (!local) return;
  image->anchoredPosition = *local;
  image->gameObject().transform().SetLocalScale(transform().localScale());
}

}  // namespace game
