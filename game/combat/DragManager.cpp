#include "game/combat/DragManager.h"

#include "game/combat/DraggableObject.h"
#include "game/flow/GameManager.h"
#include "platform/core/Ray.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Camera.h"

namespace game {

void DragManager::Awake() {
  Instance = this;
  if (!mainCamera) mainCamera = platform::Camera::main();
}

void DragManager::Start() { game = GameManager::Instance; }

void DragManager::OnEnable() {
  Listen(GameManager::OnLevelEnd, [this] { LevelEnd(); });
}


void DragManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void DragManager::Update() {
  if (game && game->gameOver) {
    // Dropped without ending: the wave's end brings the soldier home.
    draggingObject = nullptr;
    return;
  }
  if (!draggingObject) return;

  if (const std::optional<platform::Vector2> finger = FingerPosition()) {
    if (const std::optional<platform::Vector3> ground = GroundPoint(*finger)) {
      platform::Transform& held = draggingObject->transform();
      held.SetPosition({ground->x + offset.x, held.position().y, ground->z + offset.z});
      draggingObject->MoveObject();
    }
  }

  if (platform::Input::GetMouseButtonUp(0)) {
    draggingObject->EndDrag();
    draggingObject = nullptr;
  }
}

void DragManager::LevelEnd() {
  if (!draggingObject) return;
  DraggableObject* held = draggingObject;
  draggingObject = nullptr;
  held->ResetMove();
}

std::optional<platform::Vector2> DragManager::FingerPosition() {
  if (platform::Input::touchCount() > 0) return platform::Input::GetTouch(0).position;
  if (platform::Input::GetMouseButton(0) || platform::Input::GetMouseButtonUp(0)) {
    const platform::Vector3 pointer = platform::Input::mousePosition();
    return platform::Vector2(pointer.x, pointer.y);
  }
  return std::nullopt;
}

std::optional<platform::Vector3> DragManager::GroundPoint(platform::Vector2 screenPoint) {
  platform::Camera* camera = mainCamera ? mainCamera : platform::Camera::main();
  if (!camera) return std::nullopt;
  const platform::Ray ray = camera->ScreenPointToRay({screenPoint.x, screenPoint.y, 0.0f});
  platform::RaycastHit hit;
  if (!platform::Physics::Raycast(ray, hit, camera->farClipPlane, platform::Layers::GetMask({"Ground"}))) {
    return std::nullopt;
  }
  return hit.point;
}

}  // namespace game
