/*
 * Turns the tap and pointer hooks into a drag: OnTap opens it, and the pointer hooks act only
 * while dragging_ is set, moving the object through Follow. Release finishes with the virtual
 * EndDrag, while CancelDrag, disabling and a finished level clear the flag without calling it.
 */
#include "game/combat/DraggableObject.h"

#include <optional>

#include "game/combat/DragManager.h"
#include "game/core/LevelState.h"
#include "game/core/RobotMenuState.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/services/Haptics.h"

namespace game {

namespace {

bool LevelOver() {
  const LevelState* level = LevelState::Current;
  return level && level->gameOver;
}

}  // namespace

void DraggableObject::Awake() {
  mainCamera = platform::Camera::main();
  startPos = transform().position();
}

// A drag cut off by the object leaving the field must not resume when it
// comes back.
void DraggableObject::OnDisable() { dragging_ = false; }

void DraggableObject::OnTap() {
  if (LevelOver() || !canDrag || RobotMenuState::IsAnyMenuOpen()) return;
  StartDrag();
  MoveObject();
  platform::Haptics::Play(platform::HapticPreset::SoftImpact);
  // Set last, so a CancelDrag called from the StartDrag or MoveObject hooks above returns without
  // effect.
  dragging_ = true;
}

void DraggableObject::OnPointerPress(platform::Vector2 screenPoint) {
  if (dragging_) Follow(screenPoint);
}

void DraggableObject::OnPointerDrag(platform::Vector2 screenPoint) {
  if (dragging_) Follow(screenPoint);
}

void DraggableObject::OnPointerRelease(platform::Vector2 screenPoint) {
  if (dragging_ && Follow(screenPoint)) EndDrag();
}

void DraggableObject::CancelDrag() {
  if (!dragging_) return;
  // Cleared before the hook, so a ResetMove that calls CancelDrag again does not recurse.
  dragging_ = false;
  ResetMove();
}

void DraggableObject::EndDrag() { dragging_ = false; }

bool DraggableObject::Follow(platform::Vector2 screenPoint) {
  if (LevelOver()) {
    // Dropped without ending: the wave's end brings the object home.
    dragging_ = false;
    return false;
  }
  const DragManager* manager = DragManager::Instance;
  // True although nothing moved: the drag stays alive and a release still reaches EndDrag.
  if (!manager) return true;
  if (const std::optional<platform::Vector3> spot = manager->HeldPosition(screenPoint, transform().position())) {
    transform().SetPosition(*spot);
    MoveObject();
  }
  return true;
}

}  // namespace game
