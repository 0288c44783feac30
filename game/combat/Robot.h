#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/combat/BaseUnit.h"
#include "game/combat/BulletTypes.h"
#include "game/combat/RobotLevelStats.h"
#include "game/combat/RobotTypes.h"
#include "platform/anim/Animator.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector3.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/tween/Tween.h"

namespace platform {
class Transform;
}  // namespace platform

namespace game {

class LevelState;
class RobotStats;
class Soldier;

// The one unit class of both sides; isEnemy tells which. A zombie walks
// straight down its lane to the barricade wall, stops once the wall's front
// line is within its attack range (measured along z only) and hits it on the
// beats of its attack animation, which raise Attack through
// ZombieAnimationHelper. Its agent never walks the ground behind the wall. A zombie
// killed by damage plays its death, is counted (OnRobotDies, wave progress,
// coins, once) and shrinks away about a second later; one killed at once
// just vanishes.
//
// A player robot waits idle on its base until its Soldier is dragged into
// the field. There it aims at the zombie nearest in z among the lane strips
// within its attack range, fires on the beats its soldier relays, and walks
// back once its shots are spent, arriving within 0.3 units of the base's
// start point.
class Robot : public BaseUnit, public RobotKinds {
 public:
  using RobotD = platform::Event<>;
  using Action = platform::Event<platform::Transform*>;
  using RobotDelegate = platform::Event<Robot*>;
  using BulletType = BulletKinds::BulletType;

  // A zombie died by damage (not at once).
  RobotD OnRobotDies;
  // A player robot walking back arrived at the transform given.
  Action OnTargetReached;
  // A player robot was placed in the field; every zombie refiles itself.
  static inline platform::WorldLived<RobotDelegate> OnRobotSpawned;
  // A zombie killed by damage paid its coins: where it fell and how many.
  static inline platform::WorldEvent<platform::Vector3, std::int32_t> OnKillReward;
  // The carrier of a player robot; the Soldier on the same object unless set.
  Soldier* soldier = nullptr;

  // The record GetLevelStats gave at the last set-up, copied.
  RobotLevelStats _currentStats;
  // The model's animator; without one every animator call is skipped.
  platform::Animator* anim = nullptr;
  const int attackHash = platform::Animator::StringToHash("Attack");
  const int speedHash = platform::Animator::StringToHash("Speed");
  const int dieHash = platform::Animator::StringToHash("Die");
  const int blendHash = platform::Animator::StringToHash("Blend");
  const int draggingHash = platform::Animator::StringToHash("Dragging");
  const int hitImpactHash = platform::Animator::StringToHash("HitImpact");
  const int hitTriggerHash = platform::Animator::StringToHash("HitTrigger");
  // Hit reactions beyond the first: "HitImpact" picks one of 0..hitAnimations.
  std::int32_t hitAnimations = 6;
  // The part that turns towards targets; the robot's own transform unless set.
  platform::Transform* rotateTransform = nullptr;
  // The one on the object unless set.
  platform::NavMeshAgent* agent = nullptr;
  // The update does nothing (a hit reaction, a robot waiting on its base).
  bool idle = false;
  // The unit's kind; set by whoever builds the object.
  const RobotStats* robotStats = nullptr;
  LevelState* game = nullptr;
  BulletType bulletType = BulletType::EnemyBullet;
  float damage = 0.0f;
  float attackSpeed = 0.0f;
  // Seconds between two attack decisions.
  float attackInterval = 0.0f;
  float attackRange = 0.0f;
  float movingSpeed = 0.0f;
  bool isAttacking = false;
  platform::Ref<BaseUnit> currentTarget;
  bool hasTarget = false;
  bool setAnim = false;
  // Muzzles; shots leave from entry 0. The robot's own transform unless set.
  std::vector<platform::Transform*> bulletSpawnPosition;
  // Period after which a unit without a target looks for one.
  float moveWaitTime = 1111.75f;
  float moveTimer = 0.0f;
  float attackTimer = 0.0f;
  // What "Speed" is fed.
  float _speed = 0.0f;
  bool returningToBase = false;
  float _updateBucketTimer = 0.0f;
  // Seconds between a zombie's path and lane-strip refreshes.
  float updateBucketTime = 2.0f;
  float confirmTimer = 0.0f;
  float confirmTargetTimer = 1.0f;
  // Death animations beyond the first: "Blend" picks one of 0..deathAnimations.
  std::int32_t deathAnimations = 13;
  // Added to the attack range when deciding whether the target is reached.
  float currentTargetOffset = 0.0f;
  float lastTargetTime = 0.0f;
  bool isPushingBack = false;
  float pushBackDuration = 0.25f;
  // The agent's turn speed at creation, put back after a hit reaction.
  float _turnSpeed = 0.0f;

  // Checks for the registry at once and then every kRegistryRetrySeconds,
  // kRegistryRetries times, before a zombie gives up registering.
  static constexpr float kRegistryRetrySeconds = 0.25f;
  static constexpr int kRegistryRetries = 20;
  static constexpr float kRestTurnRate = 15.0f;
  static constexpr float kAimTurnRate = 25.0f;
  // At most one throttled target search per this many seconds.
  static constexpr float kTargetSearchInterval = 0.1f;
  // How far ahead of the robot a shot without a target flies.
  static constexpr float kMissShotReach = 50.0f;
  static constexpr float kFastAnimationSpeed = 2.0f;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

  // What a first life would otherwise build on its first hand-out (the
  // flash's material list, the animator's event receivers, the default
  // muzzle), for a pool to
  // call when it makes the unit, still inactive.
  void PrepareForPool();
  static constexpr std::size_t kListensWhileOut = 8;

  // Set-up at a level: stats, registration of a zombie (waiting for the
  // registry when there is none yet), optional full health.
  void Init(std::int32_t level, bool setHealth) override;
  void SetStats(const RobotStats& stats, std::int32_t level);

  // Placed in the field (success): set up at full health, registered and
  // shooting. Dropped where it may not stand: idle, back to the base.
  virtual void OnDragEnd(bool success);
  // Picked up by the finger: stops and shows the held pose.
  virtual void OnDragPosition(bool value);
  virtual void SetAnimValues(bool value);
  virtual void SetAnimDie(bool death);
  virtual void SetAnimSpeed();
  // Walks towards targetPos, or stops and takes the attack stance once the
  // distance is within the attack range (a walk back: within the agent's
  // stopping distance).
  virtual void MoveToTarget(platform::Vector3 targetPos, platform::Transform* target);
  // The animation's blow: hits the target if it still stands.
  virtual void Attack();
  // A beat of a burst: aimed while it has a target (even a fallen one),
  // otherwise straight ahead along its own forward.
  virtual void BurstShoot();
  // A beat of the normal pattern: an aimed shot, a doomed target replaced
  // first; without any target a miss shot along +z.
  virtual void SoldierAttack();
  virtual void MakeAttack();
  // One bullet from muzzle 0 at currentTarget with the full damage.
  virtual void Shoot();

  // A zombie: the distance along z only, so a zombie far off in x still
  // reaches the wall. A player robot: the straight-line distance.
  float CheckDistance(platform::Vector3 targetPos) const;
  void ShortDistanceAttack();
  void StopAttacking();

  void TakeDamage(float dmg, platform::Vector3 position) override;
  void PreDamage(float dmg) override;
  void CancelPreDamage(float dmg) override;
  void Die(bool immediate) override;
  void WaveEnd() override;
  void Revive();
  void GameOver();
  // The shrink of a dead zombie: sounds, puff and picture coin after 0.15 s,
  // scale to zero over 0.25 s, then deactivation.
  void StartScaleDown();
  void ReturnToBase();
  // Back on its base: no target, idle.
  void ReachedBase();
  void RobotSpawned(Robot* spawned);

  // The nearest zombie for this robot through the registry; false, with the
  // robot stopped, when there is none.
  bool GetNewZombieTarget();
  // GetNewZombieTarget at most once per kTargetSearchInterval.
  void GetNewTarget();
  // Re-aims when the unit it aimed at glitched away.
  void EnemyGlitches(BaseUnit* unit);
  // Applies the stats of `level` when `type` is its own kind.
  void UpgradeRobot(RobotType type, std::int32_t level);

  bool IsKind(ZombieType kind) const;

  static constexpr float kScaleDownEffectsDelay = 0.15f;
  static constexpr float kScaleDownSeconds = 0.25f;

 protected:
  // Where a zombie at `x` walks to and measures its reach from (the wall's
  // front line in its lane). Needs a target.
  platform::Vector3 ApproachPoint(float x) const;
  bool TargetInReach() const;
  bool UsesGlitchEffect() const override;
  void GlitchJump() override;
  void LeaveRegistry() override;

  // The player side of the per-frame update.
  virtual void PlayerUpdate();

 private:
  void ZombieUpdate();
  void NoSoldierTarget();
  void NoTarget();
  void TurnToTarget();
  // The throttle of GetNewTarget and of SoldierAttack without a target.
  bool TargetSearchDue();
  // A straight shot of its bullet kind from muzzle 0 to `point`.
  void ShootTowards(platform::Vector3 point);
  platform::Transform* BaseStartPoint() const;
  void TakeWallAsTarget();
  // Shoved out of reach: stops striking and walks back to the wall.
  void LeaveAttackStance();
  void TurnToRest();
  void Register();
  void SetDestinationToSelf();
  void SetAvoidance(bool on);
  platform::Routine WaitForRegistry();
  platform::Routine HitReaction();
  platform::Routine ScaleDownEffects();

  platform::ObstacleAvoidance avoidance_ = platform::ObstacleAvoidance::Good;
  platform::Tween scaleDownTween_;
  bool waitingForRegistry_ = false;
};

}  // namespace game
