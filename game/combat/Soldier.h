#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "game/combat/DraggableObject.h"
#include "game/combat/RobotTypes.h"
#include "game/combat/SoldierHome.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector3.h"

namespace platform {
class GameObject;
class Transform;
}  // namespace platform

namespace game {

class BaseUnit;
class DragIndicator;
class Robot;
class SoldierUI;

// The player's piece: carries a player Robot and belongs to one Base. The
// base loads shots while the soldier stands on it; the player drags it into
// the band in front of the barricade, where it fires one loaded shot per
// beat of its shooting animation with the pattern of its kind, then walks
// back. A dead soldier reappears on its base after deathCooldown.
class Soldier : public DraggableObject {
 public:
  DragIndicator* dragIndicator = nullptr;
  // Shows the attack range while dragging.
  platform::GameObject* attackRangeIndicator = nullptr;
  // Written by the base when it assigns the soldier.
  SoldierHome* currentBase = nullptr;
  SoldierUI* soldierUI = nullptr;
  // Out in the field with shots.
  bool shooting = false;
  std::int32_t currentAmmoAmount = 0;
  // Its model, exchanged by the spawner.
  platform::GameObject* soldierMesh = nullptr;
  // The robot on the same object, taken at creation.
  Robot* robot = nullptr;
  platform::RoutineHandle shootingCoro;
  float deathCooldown = 3.0f;
  // The firing pattern of its kind, chosen when enabled.
  std::function<void()> Attack;
  // Its position at the last placement test.
  platform::Vector3 _position;
  static constexpr std::int32_t kBurstBullets = 3;
  static constexpr std::int32_t kPumpgunPellets = 3;
  // Bullets per beat of the burst pattern; at most this many aimed bullets
  // per beat of the pump gun.
  std::int32_t burstAmount = kBurstBullets;
  // The wait between two bullets of a burst.
  platform::FixedStep fixedUpdate;
  // Bullets per beat of the pump gun, aimed and unaimed together.
  std::int32_t pumpgunAmount = kPumpgunPellets;

  // Half-size of the square around an unlocked base where a soldier may
  // not be put down.
  static constexpr float kBaseClearance = 1.5f;
  // Distance ahead of the muzzle the pump gun's pellets fly to.
  static constexpr float kPelletReach = 40.0f;
  static constexpr float kReturnDelay = 0.1f;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnTap() override;

  void StartDrag() override;
  void ResetMove() override;
  void MoveObject() override;
  void EndDrag() override;

  bool CanPlace();
  // The base loaded a shot (or cleared them): the count and its display.
  void SetAmount(std::int32_t n);
  // One beat of the shooting animation.
  void Shoot();
  void ReturnToBase();
  void ReachedBase();
  void Respawn();
  void Die();
  void WaveEnd();
  // Back on its base now, in place of any return or respawn still pending:
  // for a wave that was left, where no result delay follows.
  void ReturnAtOnce();
  void RobotReachedTarget(platform::Transform* target);

  // The bullets one loaded shot of `type` fires, each dealing the kind's
  // damage: a burst's three, the pump gun's pellets, one for the rest.
  static std::int32_t BulletsPerShot(RobotKinds::RobotType type);

  void NormalAttack();
  void BurstShot();
  void PumpGun();

 private:
  void PlaceSoldier();
  void SnapToBase();
  void EndShooting();
  // The robot stops and walks back kReturnDelay later.
  void StopFiring();
  void StopShooting();
  void ShowAttackRange(bool show);
  void SubscribeBaseUpgrade();
  void UnsubscribeBaseUpgrade();
  platform::Routine ShootingRoutine();
  platform::Routine BurstRoutine();

  // Follows the soldier from base to base, so it is kept apart from the
  // subscriptions that last while enabled.
  platform::Subscription baseUpgrade_;
  bool bursting_ = false;
  // The shots ran out during a burst: stop once it is fired.
  bool stopAfterBurst_ = false;
  // The pump gun's targets, kept so that a beat does not allocate.
  std::vector<BaseUnit*> inRange_;
};

}  // namespace game
