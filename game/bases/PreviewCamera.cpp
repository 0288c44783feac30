/*
 * Puts the display model of the highlighted card's kind on the preview stage and hands the former
 * kind's model back to the spawner when the kind changes.
 */
#include "game/bases/PreviewCamera.h"

#include "game/bases/RobotCardMenu.h"
#include "game/combat/RobotStats.h"
#include "game/waves/RobotSpawner.h"

namespace game {

void PreviewCamera::OnEnable() {
  Listen(RobotCardMenu::OnMenuOpen, [this](RobotCardMenu* card) {
    if (card) SpawnPreview(*card);
  });
}

void PreviewCamera::SpawnPreview(RobotType type) {
  RobotSpawner* spawner = RobotSpawner::Instance;
  if (!spawner) return;
  // On the first preview currentSpawned is still None, and that value goes to the return call.
  if (type != currentSpawned) spawner->ReturnSoldierMesh(currentSpawned);
  currentSpawned = type;
  spawner->SpawnSoldierMesh(type, spawnPosition);
}

void PreviewCamera::SpawnPreview(const RobotCardMenu& card) {
  if (card.robotStats) SpawnPreview(card.robotStats->type);
}

}  // namespace game
