/*
 * Takes a player's soldier from its base into the field and home again. A drop that passes
 * CanPlace starts the firing phase, and a refused one snaps the soldier back to its stand spot. In
 * the field each call of Shoot spends one shot through the pattern that OnEnable stored in Attack;
 * at zero the base's shots are cleared and, once a running burst has finished, the walk home is
 * scheduled. Death and the end of a wave lead to Respawn after a delay, while ReturnAtOnce runs it
 * immediately.
 */
#include "game/combat/Soldier.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/combat/BaseWall.h"
#include "game/combat/BulletManager.h"
#include "game/combat/CombatSounds.h"
#include "game/combat/DragIndicator.h"
#include "game/combat/DragManager.h"
#include "game/combat/Robot.h"
#include "game/combat/RobotStats.h"
#include "game/combat/SegmentManager.h"
#include "game/combat/SoldierUI.h"
#include "game/core/WaveLoop.h"
#include "game/core/LevelState.h"
#include "game/core/MenuState.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavMeshAgent.h"

namespace game {

namespace {

using RobotType = RobotKinds::RobotType;

bool GameIsOver() { return LevelState::Current && LevelState::Current->gameOver; }

// None stands for a missing robot or missing stats, so such a soldier gets the single-shot pattern
// in OnEnable.
RobotType KindOf(const Robot* robot) {
  return robot && robot->robotStats ? robot->robotStats->type : RobotType::None;
}

}  // namespace

void Soldier::Awake() {
  DraggableObject::Awake();
  if (!robot) robot = gameObject().GetComponent<Robot>();
}

void Soldier::OnEnable() {
  // On an enemy robot nothing is subscribed and Attack stays empty, which is why Shoot tests it
  // before calling.
  if (!robot || robot->isEnemy) return;
  Listen(WaveLoop::OnWaveEnd, [this] { WaveEnd(); });
  if (dragIndicator) dragIndicator->EnableIndicator(false);
  canDrag = true;
  Listen(robot->OnTargetReached, [this](platform::Transform* target) { RobotReachedTarget(target); });
  SubscribeBaseUpgrade();

  switch (KindOf(robot)) {
    case RobotType::BurstRifle: Attack = [this] { BurstShot(); }; break;
    case RobotType::Pumpgun: Attack = [this] { PumpGun(); }; break;
    default: Attack = [this] { NormalAttack(); }; break;
  }
}

void Soldier::OnDisable() {
  DraggableObject::OnDisable();
  // Routines stop with the object: no burst is left half-fired.
  bursting_ = false;
  stopAfterBurst_ = false;
  UnsubscribeBaseUpgrade();
}

void Soldier::SubscribeBaseUpgrade() {
  if (!currentBase) return;
  baseUpgrade_ =
      currentBase->ListenUpgrade([] { platform::Log::Info("onBase upgrade, play animation or particle"); });
}

void Soldier::UnsubscribeBaseUpgrade() { baseUpgrade_.Cut(); }

void Soldier::OnTap() {
  if (MenuState::settingsOpen) return;
  // Tested before the shot count, so after the game is over a tap opens the menu even of a base
  // with nothing loaded.
  if (GameIsOver() && currentBase && currentBase->occupied()) {
    currentBase->OpenMenu();
    if (dragIndicator) dragIndicator->EnableIndicator(false);
    return;
  }
  if (!currentBase || currentBase->loadedShots() <= 0 || !currentBase->occupied()) return;
  // A tap picks the soldier up only while no other piece is held and its robot stands idle.
  if ((DragManager::Instance && DragManager::Instance->Held()) || !robot || !robot->idle) return;

  CombatSounds::OnReload.Raise(KindOf(robot));
  if (dragIndicator) dragIndicator->EnableIndicator(true);
  DraggableObject::OnTap();
}

void Soldier::StartDrag() {
  ShowAttackRange(true);
  if (currentBase) currentBase->StartDragSoldier(this);
  robot->OnDragPosition(true);
  if (dragIndicator) dragIndicator->EnableIndicator(true);
}

void Soldier::ResetMove() {
  // A drag cut short by the end of a level: nothing is placed, and the
  // wave's end brings the soldier home.
  if (dragIndicator) dragIndicator->EnableIndicator(false);
  ShowAttackRange(false);
  robot->OnDragEnd(false);
}

void Soldier::MoveObject() {
  if (dragIndicator) dragIndicator->SetCanPlace(CanPlace());
}

bool Soldier::CanPlace() {
  _position = transform().position();
  const BaseWall* wall = BaseWall::Instance;
  if (!wall) return false;
  // Both limits are exclusive. Strictly between soldierMinZ and soldierMaxZ a drop is accepted
  // without looking at the bases; at or below soldierMinZ it depends only on the distance to
  // unlocked bases.
  if (_position.z >= wall->soldierMaxZ) return false;
  if (_position.z > wall->soldierMinZ) return true;
  // Not onto a base's square: the soldier would hide its own home.
  return !SoldierHomes::Instance || !SoldierHomes::Instance->UnlockedBaseNear(_position, kBaseClearance);
}

void Soldier::EndDrag() {
  if (dragIndicator) dragIndicator->EnableIndicator(false);
  ShowAttackRange(false);
  // Tested once, before SnapToBase can move the soldier, so the robot and the branch below act on
  // the same answer.
  const bool success = CanPlace();
  robot->OnDragEnd(success);
  DraggableObject::EndDrag();
  if (success) {
    PlaceSoldier();
  } else {
    SnapToBase();
  }
}

void Soldier::PlaceSoldier() {
  robot->GetNewZombieTarget();
  canDrag = false;
  shootingCoro = StartRoutine(ShootingRoutine());
}

// Fires nothing itself: it marks the soldier as shooting, frees the place on the base and ends a
// frame later. The bullets come from Shoot.
platform::Routine Soldier::ShootingRoutine() {
  shooting = true;
  if (currentBase) currentBase->SetOccupied(false);
  co_await platform::NextFrame{};
}

void Soldier::SnapToBase() {
  ReachedBase();
  if (!currentBase || !currentBase->standSpot()) return;
  const platform::Vector3 start = currentBase->standSpot()->position();
  // The agent gets the same spot as the transform; with an older destination it would still have
  // somewhere else to go.
  if (robot->agent) robot->agent->SetDestination(start);
  transform().SetPosition(start);
}

void Soldier::SetAmount(std::int32_t n) {
  currentAmmoAmount = n;
  if (soldierUI) soldierUI->SetAmountText(n);
}

// With 2 shots the first call fires and leaves 1, the second fires, leaves 0 and ends the shooting
// in that same call. A call that finds no shots fires nothing but still runs EndShooting.
void Soldier::Shoot() {
  if (currentAmmoAmount <= 0) {
    currentAmmoAmount = 0;
    shooting = false;
    EndShooting();
  } else {
    --currentAmmoAmount;
    if (Attack) Attack();
    CombatSounds::OnGunShot.Raise(KindOf(robot));
    if (currentAmmoAmount <= 0) {
      shooting = false;
      EndShooting();
    }
  }
  if (soldierUI) soldierUI->SetAmountText(currentAmmoAmount);
}

std::int32_t Soldier::BulletsPerShot(RobotKinds::RobotType type) {
  switch (type) {
    case RobotType::BurstRifle: return kBurstBullets;
    case RobotType::Pumpgun: return kPumpgunPellets;
    default: return 1;
  }
}

void Soldier::NormalAttack() { robot->SoldierAttack(); }

void Soldier::BurstShot() { StartRoutine(BurstRoutine()); }

platform::Routine Soldier::BurstRoutine() {
  bursting_ = true;
  // The target is chosen once here, so the bullets of a burst do not each search for a new one.
  robot->GetNewTarget();
  for (std::int32_t shot = 0; shot < burstAmount; ++shot) {
    robot->BurstShoot();
    // Two fixed steps follow every bullet, the last one too: a burst of 3 fires at steps 0, 2 and
    // 4 and counts as finished at step 6.
    co_await fixedUpdate;
    co_await fixedUpdate;
  }
  bursting_ = false;
  if (stopAfterBurst_) {
    stopAfterBurst_ = false;
    StopFiring();
  }
}

void Soldier::PumpGun() {
  BulletManager* bullets = BulletManager::Instance;
  if (!bullets) return;
  const platform::Vector3 muzzle = robot->bulletSpawnPosition.front()->position();
  std::int32_t aimed = 0;
  if (SegmentManager::Instance) {
    // The list comes nearest first and reuses inRange_. With 3 pellets and one zombie found, one
    // pellet is aimed and two fly ahead; without a SegmentManager all of them fly ahead.
    SegmentManager::Instance->FindClosestZombies(transform().position(), robot->attackRange, inRange_);
    aimed = std::min(burstAmount, static_cast<std::int32_t>(inRange_.size()));
    for (std::int32_t i = 0; i < aimed; ++i) {
      bullets->ShootAtTarget(inRange_[static_cast<std::size_t>(i)], robot->damage, robot->bulletType, muzzle);
    }
  }
  const platform::Vector3 ahead = transform().forward() * kPelletReach;
  for (std::int32_t pellet = aimed; pellet < pumpgunAmount; ++pellet) {
    const float across = platform::Random::Range(-2.0f, 2.0f);
    const float up = platform::Random::Range(-0.5f, 2.0f);
    // Aimed from the world's origin, not from the soldier: the spread is
    // only a picture and lands the same wherever the soldier stands.
    bullets->ShootAtDirection(robot->damage, robot->bulletType, muzzle,
                              ahead + platform::Vector3(-1.0f, 0.0f, 0.0f) * across +
                                  platform::Vector3(0.0f, 1.0f, 0.0f) * up);
  }
}

void Soldier::EndShooting() {
  if (currentBase) currentBase->ClearShots();
  // An empty handle tells Die and StopShooting that there is no firing left to stop.
  shootingCoro = {};
  // The last beat's burst keeps its target until all its bullets are out.
  if (bursting_) {
    stopAfterBurst_ = true;
    return;
  }
  StopFiring();
}

void Soldier::StopFiring() {
  robot->StopAttacking();
  Invoke([this] { ReturnToBase(); }, kReturnDelay);
  robot->currentTarget = nullptr;
}

void Soldier::ReturnToBase() {
  robot->ReturnToBase();
  if (!currentBase || !currentBase->standSpot()) return;
  platform::Transform* start = currentBase->standSpot();
  // The stand spot itself is passed as the target, because RobotReachedTarget recognises the
  // arrival home by comparing that pointer.
  robot->MoveToTarget(start->position(), start);
}

void Soldier::RobotReachedTarget(platform::Transform* target) {
  if (robot->isEnemy || !currentBase || !target || target != currentBase->standSpot()) return;
  ReachedBase();
}

void Soldier::ReachedBase() {
  if (currentBase) currentBase->SoldierReachedBase(this, true);
  robot->ReachedBase();
}

void Soldier::StopShooting() {
  if (shootingCoro.IsNull()) return;
  StopRoutine(shootingCoro);
  shootingCoro = {};
}

void Soldier::Die() {
  // Only a soldier with a live shooting handle loses its remaining shots; one that dies without it
  // keeps its count.
  if (!shootingCoro.IsNull()) {
    StopShooting();
    currentAmmoAmount = 0;
    if (soldierUI) soldierUI->SetAmountText(0);
  }
  if (KindOf(robot) == RobotType::Zombie) return;
  platform::Log::Info("Soldier dies, respawn or buy new?");
  Invoke([this] { Respawn(); }, deathCooldown);
}

void Soldier::WaveEnd() {
  StopShooting();
  ShowAttackRange(false);
  Invoke([this] { Respawn(); }, LevelState::LevelEndDelay);
}

void Soldier::ReturnAtOnce() {
  CancelInvoke();
  // The shooting beat and a burst still under way, so no bullet leaves
  // after the wave is gone.
  StopAllRoutines();
  shootingCoro = {};
  // The stopped burst never reaches its own cleanup, so its flags are reset here. A
  // stopAfterBurst_ left set would end the firing after the next burst even with shots remaining.
  bursting_ = false;
  stopAfterBurst_ = false;
  shooting = false;
  Respawn();
}

// Serves the dead and the living alike: a soldier that survived the wave is also moved to its
// spot, revived and reported to its base. Without a stand spot it is revived where it is.
void Soldier::Respawn() {
  canDrag = false;
  robot->StopAttacking();
  robot->idle = true;
  ShowAttackRange(false);

  if (currentBase && currentBase->standSpot()) {
    platform::Transform* start = currentBase->standSpot();
    const platform::Vector3 spot = start->position();
    transform().SetPosition(spot);
    if (robot->agent) robot->agent->SetDestination(spot);
    robot->MoveToTarget(spot, start);
  }
  robot->Revive();
  if (currentBase) currentBase->SoldierReachedBase(this, true);
  transform().SetRotation(platform::Quaternion::identity());
}

void Soldier::ShowAttackRange(bool show) {
  if (attackRangeIndicator) attackRangeIndicator->SetActive(show);
}

}  // namespace game
