/*
 * Plays the game through pointer input alone, dragging loaded soldiers from their bases to the
 * wall's band in front of the nearest zombie. Step is called repeatedly and advances one drag at a
 * time: a press in one call, moves over the next kMoveFrames calls, then a release. The drag's end
 * points are fixed in screen space at the press, so the bot does not follow a zombie that moves
 * meanwhile.
 */
#include "app/SimBot.h"

#include <cmath>
#include <limits>

#include "game/bases/Base.h"
#include "game/bases/BaseManager.h"
#include "game/combat/BaseWall.h"
#include "game/combat/Robot.h"
#include "game/combat/RobotManager.h"
#include "game/combat/Soldier.h"
#include "game/flow/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"

namespace app {

namespace {

// Soldiers placed closer than this across the band would stand in each other.
constexpr float kSoldierSpacing = 1.2f;
// Aim at the middle of the soldier's body, where its collider is.
constexpr float kBodyHeight = 1.0f;
// A soldier goes out with less than a full load once a zombie comes this
// close to the wall.
constexpr float kThreatDistance = 10.0f;

// Zombies come toward smaller z, so the lowest z is nearest; on a tie the first in the list stays.
// Dead, dying and inactive ones are passed over.
const game::Robot* ZombieNearestTheWall() {
  const game::RobotManager* registry = game::RobotManager::Instance;
  if (!registry) return nullptr;
  const game::Robot* nearest = nullptr;
  for (const game::Robot* zombie : registry->enemyRobots) {
    if (zombie->isDeath || zombie->preDeath || !zombie->gameObject().activeInHierarchy()) continue;
    if (!nearest || zombie->transform().position().z < nearest->transform().position().z) nearest = zombie;
  }
  return nearest;
}

// Returns the first match in base order, not the fullest, or null when no unlocked, occupied base
// has enough shots and a soldier that can be dragged.
game::Soldier* LoadedSoldier(int minimumShots) {
  const game::BaseManager* bases = game::BaseManager::Instance;
  if (!bases) return nullptr;
  for (game::Base* base : bases->bases) {
    if (!base || !base->unlocked || !base->occupied() || base->currentAmount < minimumShots) continue;
    game::Soldier* soldier = base->currentSoldier;
    if (soldier && soldier->canDrag && soldier->gameObject().activeInHierarchy()) return soldier;
  }
  return nullptr;
}

// The x nearest `wanted` that keeps clear of soldiers already in the field.
float FreeX(float wanted) {
  // Not checked for null: BeginDrag gets here only after finding a zombie through this same
  // registry.
  const game::RobotManager* registry = game::RobotManager::Instance;
  float best = wanted;
  for (int attempt = 0; attempt < 8; ++attempt) {
    // Tries alternate sides, moving outward: offsets 0, -1.2, +1.2, -2.4, +2.4, -3.6, +3.6 and
    // -4.8. If all eight are taken, the wanted x is used anyway.
    const float x = wanted + kSoldierSpacing * static_cast<float>((attempt + 1) / 2) * (attempt % 2 == 0 ? 1.0f : -1.0f);
    bool free = true;
    for (const game::Robot* soldier : registry->playerRobots) {
      if (soldier->soldier && soldier->soldier->shooting &&
          std::fabs(soldier->transform().position().x - x) < kSoldierSpacing) {
        free = false;
        break;
      }
    }
    if (free) return x;
    if (attempt == 0) best = x;
  }
  return best;
}

platform::Vector2 OnScreen(const platform::Camera& camera, platform::Vector3 world) {
  const platform::Vector3 screen = camera.WorldToScreenPoint(world);
  return {screen.x, screen.y};
}

}  // namespace

void SimBot::Step() {
  const game::GameManager* game = game::GameManager::Instance;
  // A drag still held when the game ends is released, so the pointer does not stay down.
  if (!game || game->gameOver) {
    if (dragging_) input_.PointerUp(to_);
    dragging_ = false;
    return;
  }
  if (!dragging_) {
    dragging_ = BeginDrag();
    return;
  }
  // Counts from 1, so the last move has t = 1 and lands on the target; the release follows one
  // call later.
  ++frame_;
  if (frame_ <= kMoveFrames) {
    const float t = static_cast<float>(frame_) / kMoveFrames;
    input_.PointerMove(from_ + (to_ - from_) * t);
  } else {
    input_.PointerUp(to_);
    dragging_ = false;
  }
}

bool SimBot::BeginDrag() {
  const platform::Camera* camera = platform::Camera::main();
  const game::BaseWall* wall = game::BaseWall::Instance;
  const game::Robot* zombie = ZombieNearestTheWall();
  if (!camera || !wall || !zombie) return false;
  // With the band's near edge at z = 2, a zombie at z = 11 is 9 away and counts as a threat, so a
  // single shot is enough to send a soldier.
  const bool threat = zombie->transform().position().z - wall->soldierMinZ < kThreatDistance;
  game::Soldier* soldier = LoadedSoldier(threat ? 1 : kFullLoad);
  if (!soldier) return false;

  const float bandZ = (wall->soldierMinZ + wall->soldierMaxZ) * 0.5f;
  const platform::Vector3 spot{FreeX(zombie->transform().position().x), 0.0f, bandZ};
  from_ = OnScreen(*camera, soldier->transform().position() + platform::Vector3{0.0f, kBodyHeight, 0.0f});
  to_ = OnScreen(*camera, spot);
  frame_ = 0;
  // Only the press happens in this call. Returning true makes the next Step begin the moves.
  input_.PointerDown(from_);
  return true;
}

}  // namespace app
