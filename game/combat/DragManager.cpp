/*
 * Turns a screen point into a place on the ground by casting a camera ray against the Ground
 * layer, and cancels a held drag when the level ends. Awake publishes the Instance that
 * DraggableObject::Follow reads on each pointer event.
 */
#include "game/combat/DragManager.h"

#include "game/combat/DraggableObject.h"
#include "game/core/LevelState.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ray.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Camera.h"

namespace game {


void DragManager::Awake() {
  Instance = this;
  if (!mainCamera) mainCamera = platform::Camera::main();
}

void DragManager::OnEnable() {
  Listen(LevelState::OnLevelEnd, [this] { LevelEnd(); });
}


void DragManager::OnDestroy() {
  // Another manager may have taken over Instance since; its entry must survive this one's end.
  if (Instance == this) Instance = nullptr;
}

DraggableObject* DragManager::Held() {
  platform::World& current = world();
  platform::GameObject* pressed = platform::InputSystem::Of(current).dispatch().worldPressed(current.scene());
  DraggableObject* held = pressed ? pressed->GetComponent<DraggableObject>() : nullptr;
  // A press that OnTap refused leaves dragging() false, so the pressed object does not count as
  // held.
  return held && held->dragging() ? held : nullptr;
}

std::optional<platform::Vector3> DragManager::HeldPosition(platform::Vector2 screenPoint,
                                                           platform::Vector3 current) const {
  platform::Camera* camera = mainCamera ? mainCamera : platform::Camera::main();
  if (!camera) return std::nullopt;
  const platform::Ray ray = camera->ScreenPointToRay({screenPoint.x, screenPoint.y, 0.0f});
  platform::RaycastHit hit;
  if (!platform::Physics::Raycast(ray, hit, camera->farClipPlane, platform::Layers::GetMask({"Ground"}))) {
    return std::nullopt;
  }
  // A hit at x 3, z 5 with offset (0, 2, 1) and current.y 0.5 gives (3, 0.5, 6); offset.y plays no
  // part.
  return platform::Vector3{hit.point.x + offset.x, current.y, hit.point.z + offset.z};
}

void DragManager::LevelEnd() {
  if (DraggableObject* held = Held()) held->CancelDrag();
}

}  // namespace game
