#include "game/combat/DraggableObject.h"

#include "game/bases/RobotMenuManager.h"
#include "game/combat/DragManager.h"
#include "game/flow/GameManager.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/services/Haptics.h"

namespace game {

void DraggableObject::Awake() {
  mainCamera = platform::Camera::main();
  startPos = transform().position();
}

void DraggableObject::OnTap() {
  const GameManager* game = GameManager::Instance;
  if ((game && game->gameOver) || !canDrag || RobotMenuManager::IsAnyMenuOpen()) return;
  StartDrag();
  MoveObject();
  platform::Haptics::Play(platform::HapticPreset::SoftImpact);
  if (DragManager::Instance) DragManager::Instance->draggingObject = this;
}

void DraggableObject::EndDrag() {
  if (DragManager::Instance) DragManager::Instance->draggingObject = nullptr;
}

}  // namespace game
