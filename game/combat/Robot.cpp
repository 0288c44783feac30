/*
 * Drives units of both sides through spawning, walking, fighting, dying and pooled reuse. OnEnable
 * resets a life and calls Init, which loads the level's stats and registers zombies; Update then
 * runs ZombieUpdate or PlayerUpdate, steered by the shared flags idle, isAttacking, hasTarget,
 * returningToBase and isDeath. MoveToTarget is where walking turns into the attack stance or into
 * arrival at the base. Update itself deals no damage: blows and shots enter through Attack,
 * SoldierAttack and BurstShoot. Die clears the flags, leaves the registry and, for a zombie not
 * killed at once, pays the reward before the body shrinks.
 */
#include "game/combat/Robot.h"

#include <algorithm>
#include <cmath>

#include "game/combat/BaseWall.h"
#include "game/combat/BulletManager.h"
#include "game/combat/CombatEffects.h"
#include "game/combat/CombatSounds.h"
#include "game/combat/FieldBorders.h"
#include "game/combat/HealthBar.h"
#include "game/combat/KillRewards.h"
#include "game/combat/RobotLevels.h"
#include "game/combat/RobotManager.h"
#include "game/combat/RobotStats.h"
#include "game/combat/ScaleDownEffector.h"
#include "game/combat/SegmentManager.h"
#include "game/core/WaveLoop.h"
#include "game/combat/Soldier.h"
#include "game/core/LevelState.h"
#include "platform/core/GameObject.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"

namespace game {

namespace {

// Added to the agent's stopping distance, 0.2 + 0.1 = 0.3 units, so a robot whose agent halts
// slightly early still counts as arrived.
constexpr float kReturnArrivalMargin = 0.1f;
constexpr float kPlayerStoppingDistance = 0.2f;
constexpr float kZombieStoppingMargin = 0.1f;
// Without an upgrade manager every kind stands at its base level.
constexpr std::int32_t kBaseRobotLevel = 1;

// Uniform in [0, 1): a state started at 1 would begin its next cycle.
float RandomUnitExclusive() {
  // Dropping 8 of 32 bits leaves 24, which a float holds exactly, and 16777216 is 2^24. The
  // largest result is 16777215 / 16777216; dividing all 32 bits could round up to 1.
  return static_cast<float>(platform::Random::NextUInt() >> 8) / 16777216.0f;
}

// A whole number from 0 to `last`, both included, as an animator float.
float RandomChoice(std::int32_t last) { return static_cast<float>(platform::Random::Range(0, last + 1)); }

}  // namespace

void Robot::PrepareForPool() {
  blinkWhite = isEnemy;
  CollectLook();
  if (anim) anim->FindReceivers();
  if (bulletSpawnPosition.empty()) bulletSpawnPosition.push_back(&transform());
  // BaseUnit's and Robot's own subscriptions of a hand-out, with room to spare.
  ReserveListening(kListensWhileOut);
  // And room in the events they join, one more subscriber each.
  WaveLoop::OnWaveEnd.AddRoom(1);
  LevelState::OnPrepareLevel.AddRoom(1);
  OnRobotSpawned.AddRoom(1);
  // Matches OnEnable, where only player robots join these two events. A subscription added there
  // needs its room added here.
  if (!isEnemy) {
    OnGlitch.AddRoom(1);
    RobotLevels::OnRobotUpgrade.AddRoom(1);
  }
}

void Robot::Awake() {
  blinkWhite = isEnemy;
  BaseUnit::Awake();

  robot = this;
  if (!healthBar) healthBar = gameObject().GetComponentInChildren<HealthBar>(true);
  if (!head && anim) head = &anim->transform();
  if (!soldier) soldier = gameObject().GetComponent<Soldier>();
  if (!rotateTransform) rotateTransform = &transform();
  setAnim = anim != nullptr;

  if (!agent) agent = gameObject().GetComponent<platform::NavMeshAgent>();
  if (agent) {
    agent->SetDestination(transform().position());
    // Both values are read before anything changes them: hit reactions set the turn speed to 0 and
    // the attack stance switches avoidance off, and these copies are what gets put back.
    _turnSpeed = agent->angularSpeed();
    avoidance_ = agent->avoidance();
  }
  if (bulletSpawnPosition.empty()) bulletSpawnPosition.push_back(&transform());
}

void Robot::Start() {
  moveTimer = moveWaitTime;
  // Until this runs game may be null, and Update then treats the level as still going.
  game = LevelState::Current;
  BaseUnit::Start();
}

void Robot::OnEnable() {
  // A new life: bullets booked on the last one resolve no more and never
  // give their booking back.
  bookedDamage = 0.0f;
  preDeath = false;
  isDeath = false;
  BaseUnit::OnEnable();

  // Starts the current animation at a random phase, so units spawned together don't move in step.
  if (setAnim) anim->Play(anim->GetCurrentStateHash(), 0, RandomUnitExclusive());
  Listen(OnRobotSpawned, [this](Robot* spawned) { RobotSpawned(spawned); });

  if (isEnemy) {
    // A pooled zombie may come back at the zero scale its last shrink ended on.
    transform().SetLocalScale(platform::Vector3::one());
    if (agent) agent->SetAreaMask(BaseWall::kZombieAreas);
    TakeWallAsTarget();
    if (agent && currentTarget) agent->SetDestination(ApproachPoint(transform().position().x));
    idle = false;
  } else {
    // Only flags the walk: the following updates move the robot to its base's start point, and
    // MoveToTarget turns it idle on arrival.
    ReturnToBase();
    SetDestinationToSelf();
    Listen(OnGlitch, [this](BaseUnit* unit) { EnemyGlitches(unit); });
    Listen(RobotLevels::OnRobotUpgrade,
        [this](RobotType type, std::int32_t level) { UpgradeRobot(type, level); });
  }

  SetHealth(maxHealth);
  isDeath = false;
  // A player robot gets level 1 for now; OnDragEnd loads its upgraded level when it is placed in
  // the field.
  Init(isEnemy ? GetEnemyLevel() : 1, true);
  idle = false;
  if (healthBar) healthBar->SetHealth(1.0f);
}

void Robot::OnDisable() {
  BaseUnit::OnDisable();
  // Routines stop with the object; a pooled unit must not come back stuck
  // half-way through a hit reaction or a shrink that then finishes on it.
  if (isPushingBack) {
    isPushingBack = false;
    if (agent) agent->SetAngularSpeed(_turnSpeed);
  }
  scaleDownTween_.Kill();
  // The waiting routine ends with the object and can't clear its own flag. Left true, it would
  // make Register refuse to wait in the next life.
  waitingForRegistry_ = false;
}

void Robot::OnDestroy() {
  if (RobotManager::Instance) RobotManager::Instance->Forget(*this);
  if (SegmentManager::Instance) SegmentManager::Instance->RemoveZombie(*this);
}

void Robot::Init(std::int32_t level, bool setHealth) {
  isDeath = false;
  // The enemy level is a floor: with an enemy level of 4, asking for 1 gives 4 and asking for 6
  // stays 6.
  if (isEnemy) level = std::max(level, GetEnemyLevel());
  // Runs before BaseUnit::Init, so the new level's maxHealth is in place when health is set up.
  if (robotStats) SetStats(*robotStats, level);
  if (isEnemy) Register();
  BaseUnit::Init(level, setHealth);
}

void Robot::SetStats(const RobotStats& stats, std::int32_t level) {
  if (isEnemy && setAnim && stats.zombieType == ZombieType::Fast) anim->speed = kFastAnimationSpeed;

  _currentStats = stats.GetLevelStats(level);
  damage = static_cast<float>(_currentStats.damage);
  attackRange = _currentStats.attackRange;
  maxHealth = _currentStats.maxHealth;
  movingSpeed = _currentStats.movingSpeed;

  // attackSpeed is used as a time in seconds, so a larger value means slower attacks: 1.5 gives
  // one attack decision every 1.5 s. The timer starts full, so the first decision also waits that
  // long.
  attackSpeed = stats.attackSpeed;
  attackInterval = stats.attackSpeed;
  attackTimer = stats.attackSpeed;

  // Index 0 picks the side's first bullet kind; any other index picks the second.
  const bool first = _currentStats.bulletIndex == 0;
  if (isEnemy) {
    bulletType = first ? BulletType::EnemyBullet : BulletType::EnemyBullet2;
  } else {
    bulletType = first ? BulletType::PlayerBullet : BulletType::PlayerBullet2;
  }

  if (agent) {
    agent->SetSpeed(movingSpeed);
    // A zombie's agent stops a little inside its range: with a range of 1.5 it aims to halt at
    // 1.4, while MoveToTarget already accepts 1.5. Without the margin it could halt just short and
    // never take the attack stance.
    agent->SetStoppingDistance(isEnemy ? attackRange - kZombieStoppingMargin : kPlayerStoppingDistance);
  }
}

void Robot::Register() {
  if (RobotManager::Instance) {
    RobotManager::Instance->AddRobot(*this);
    return;
  }
  // One waiting routine per zombie is enough, however often Init is called, and a routine needs an
  // active object to run on.
  if (waitingForRegistry_ || !gameObject().activeInHierarchy()) return;
  StartRoutine(WaitForRegistry());
}

platform::Routine Robot::WaitForRegistry() {
  waitingForRegistry_ = true;
  // 20 tries 0.25 s apart, so a zombie gives up after about 5 seconds and stays unregistered.
  for (int wait = 0; wait < kRegistryRetries; ++wait) {
    co_await platform::WaitSeconds{kRegistryRetrySeconds};
    if (RobotManager::Instance) {
      // A zombie that died while it waited must not enter the fight.
      if (!isDeath) RobotManager::Instance->AddRobot(*this);
      break;
    }
  }
  waitingForRegistry_ = false;
}

void Robot::Update() {
  if (game && game->gameOver) {
    GameOver();
    return;
  }
  if (isEnemy) {
    ZombieUpdate();
  } else {
    PlayerUpdate();
  }
}

void Robot::GameOver() {
  SetDestinationToSelf();
  _speed = 0.0f;
  SetAnimSpeed();
}

// A living, non-idle zombie is in one of three phases: without a target it waits on moveTimer,
// walking it refreshes path and lane on _updateBucketTimer, and in the attack stance it decides on
// attackTimer whether to keep striking.
void Robot::ZombieUpdate() {
  if (isDeath) {
    SetDestinationToSelf();
    return;
  }
  if (idle) return;
  // The field may be rebuilt under a walking zombie (the stored progress
  // loaded, a map level begun): its wall is the one standing now, never the
  // old one, which is freed at the end of the frame that rebuilt it.
  if (currentTarget && currentTarget != BaseWall::Instance) TakeWallAsTarget();

  const float dt = platform::Time::deltaTime();
  _speed = 1.0f;

  if (!isAttacking && !hasTarget) {
    moveTimer -= dt;
    if (moveTimer <= 0.0f) {
      NoSoldierTarget();
      moveTimer = moveWaitTime;
    }
    TurnToRest();
    return;
  }

  if (!isAttacking) {
    _updateBucketTimer += dt;
    // Between refreshes the agent follows its last path by itself, so arrival at the wall is also
    // noticed only on a refresh, up to updateBucketTime late.
    if (_updateBucketTimer >= updateBucketTime && currentTarget) {
      _updateBucketTimer = 0.0f;
      float x = transform().position().x;
      // A zombie that strayed outside the field heads for its middle line,
      // not for the nearer border.
      const FieldBorders* borders = FieldBorders::Instance;
      if (borders && !(x >= borders->LeftX() && x <= borders->RightX())) x = 0.0f;
      if (SegmentManager::Instance) SegmentManager::Instance->UpdateZombieBucket(*this);
      MoveToTarget(ApproachPoint(x), nullptr);
      TurnToRest();
    }
    // Asked again because MoveToTarget may just have set isAttacking; the zombie then falls
    // through into the attack stance in the same frame.
    if (!isAttacking) {
      SetAnimSpeed();
      return;
    }
  }

  _speed = 0.0f;
  attackTimer -= dt;
  if (attackTimer <= 0.0f) {
    // A zombie can be shoved away while it strikes, so reach is measured again at each decision.
    // The strike itself lands later, when the animation calls Attack.
    if (TargetInReach()) {
      SetAnimValues(true);
    } else {
      LeaveAttackStance();
    }
    attackTimer = attackInterval;
  }
  SetAnimSpeed();
}

void Robot::PlayerUpdate() {
  if (isDeath) {
    SetDestinationToSelf();
    return;
  }
  // Feeds the animator the speed worked out in the previous frame, as _speed is eased further
  // down.
  SetAnimSpeed();
  const float dt = platform::Time::deltaTime();
  if (idle) {
    SetDestinationToSelf();
    TurnToRest();
    // Eases towards 0 by a share of what is left: at movingSpeed 3 and a 0.02 s frame the share is
    // 0.06, so 1 becomes 0.94. Walking eases towards 1 the same way.
    _speed += (0.0f - _speed) * dt * movingSpeed;
    return;
  }
  if (!isAttacking) _speed += (1.0f - _speed) * dt * movingSpeed;

  if (returningToBase) {
    // Set every frame because NoTarget leaves the agent's speed at 0, and a robot coming back from
    // the field would otherwise stand still.
    if (agent) agent->SetSpeed(movingSpeed);
    isAttacking = false;
    if (platform::Transform* start = BaseStartPoint()) MoveToTarget(start->position(), start);
    return;
  }

  isAttacking = true;
  if (hasTarget) {
    confirmTimer += dt;
    if (confirmTimer >= confirmTargetTimer) {
      // On failure the search has already cleared hasTarget and stopped the agent, so there is
      // nothing left to turn to.
      if (!GetNewZombieTarget()) return;
      hasTarget = true;
      // Kept at the threshold, not reset: from the first confirmation on
      // the nearest zombie is chosen anew every frame.
      confirmTimer = confirmTargetTimer;
    }
    TurnToTarget();
    return;
  }

  moveTimer -= dt;
  if (moveTimer <= 0.0f) {
    GetNewZombieTarget();
    moveTimer = moveWaitTime;
  }
  TurnToRest();
}

platform::Transform* Robot::BaseStartPoint() const {
  // Without a carrier or a base there is nowhere to go; PlayerUpdate skips the walk and asks again
  // next frame.
  if (!soldier || !soldier->currentBase) return nullptr;
  return soldier->currentBase->standSpot();
}

bool Robot::GetNewZombieTarget() {
  const RobotManager* registry = RobotManager::Instance;
  // A missing registry is treated like an empty field: the target is cleared and the robot stops.
  currentTarget = registry ? registry->GetClosestZombie(*this, RobotManager::TargetType::Robot) : nullptr;
  if (currentTarget) {
    hasTarget = true;
    currentTargetOffset = 0.0f;
    return true;
  }
  hasTarget = false;
  NoTarget();
  return false;
}

void Robot::NoTarget() {
  hasTarget = false;
  SetAnimSpeed();
  isAttacking = false;
  if (agent) agent->SetSpeed(0.0f);
}

bool Robot::TargetSearchDue() {
  const float now = platform::Time::time();
  // The time is stored only when a search is granted, so refused calls don't push the next one
  // back: after a search at 3.00 s, a call at 3.05 is refused and one at 3.12 goes through.
  if (now - lastTargetTime <= kTargetSearchInterval) return false;
  lastTargetTime = now;
  return true;
}

void Robot::GetNewTarget() {
  if (TargetSearchDue()) GetNewZombieTarget();
}

void Robot::TurnToTarget() {
  if (!currentTarget) return;
  const platform::Vector3 from = rotateTransform->position();
  const platform::Vector3 to = currentTarget->transform().position();
  // Height is left out so the robot turns but never tilts. A target on the same spot gives no
  // usable direction, and the zero vector is passed on instead.
  platform::Vector3 direction{to.x - from.x, 0.0f, to.z - from.z};
  direction = direction.magnitude() > 1e-5f ? direction.normalized() : platform::Vector3::zero();
  // Covers a share of the remaining angle each frame, 25 * 0.02 = 0.5 at 50 frames a second, so
  // the turn starts fast and slows near the target.
  rotateTransform->SetRotation(platform::Quaternion::Slerp(rotateTransform->rotation(),
                                                           platform::Quaternion::LookRotation(direction),
                                                           kAimTurnRate * platform::Time::deltaTime()));
}

void Robot::SoldierAttack() {
  if (currentTarget && !currentTarget->isDeath) {
    if (currentTarget->preDeath) {
      // The search skips doomed zombies, so this runs again at most once.
      GetNewZombieTarget();
      SoldierAttack();
      return;
    }
    Shoot();
    return;
  }
  // Reached with no target or a fallen one. If the throttle refuses the search, hasTarget keeps
  // its value, so a robot still holding a fallen target shoots at that.
  if (TargetSearchDue()) GetNewZombieTarget();
  if (hasTarget) {
    Shoot();
    return;
  }
  isAttacking = false;
  hasTarget = false;
  const platform::Vector3 own = transform().position();
  // The miss shot keeps the robot's own x and height: from z 3 it is aimed at z 53.
  ShootTowards({own.x, own.y, own.z + kMissShotReach});
}

void Robot::BurstShoot() {
  if (hasTarget) {
    Shoot();
    return;
  }
  // Uses the robot's own forward, not that of rotateTransform, which may be a separate part that
  // does the aiming.
  ShootTowards(transform().position() + transform().forward() * kMissShotReach);
}

void Robot::Shoot() {
  SetAnimValues(true);
  // A fallen target still takes the bullet (and ignores its damage); a
  // target that was dropped meanwhile gets none.
  if (!currentTarget || !BulletManager::Instance) return;
  BulletManager::Instance->ShootAtTarget(currentTarget, damage, bulletType, bulletSpawnPosition.front()->position());
}

void Robot::ShootTowards(platform::Vector3 point) {
  if (!BulletManager::Instance) return;
  BulletManager::Instance->ShootAtDirection(damage, bulletType, bulletSpawnPosition.front()->position(), point);
}

void Robot::OnDragPosition(bool /*value*/) {
  hasTarget = false;
  idle = true;
  currentTarget = nullptr;
  SetDestinationToSelf();
  if (setAnim) anim->SetBool(draggingHash, true);
}

void Robot::OnDragEnd(bool success) {
  // The held pose ends either way, or a robot dropped outside the band would
  // stand on its base still held up.
  if (setAnim) anim->SetBool(draggingHash, false);
  if (!success) {
    idle = true;
    return;
  }
  SetDestinationToSelf();
  const RobotLevels* upgrades = RobotLevels::Instance;
  // Loads the level the robot kind has reached by now, since OnEnable set it up at level 1, and
  // refills its health.
  Init(upgrades && robotStats ? upgrades->GetRobotsLevel(robotStats->type) : kBaseRobotLevel, true);
  idle = false;
  // Registered before the event is raised, so listeners already find the robot in the registry.
  if (RobotManager::Instance) RobotManager::Instance->AddRobot(*this);
  OnRobotSpawned.Raise(this);
  if (setAnim) anim->SetBool(attackHash, true);
}

void Robot::ReachedBase() {
  currentTarget = nullptr;
  idle = true;
}

void Robot::EnemyGlitches(BaseUnit* unit) {
  // The null test matters: an empty currentTarget would otherwise match a null unit and start a
  // needless search.
  if (!unit || unit != currentTarget) return;
  currentTarget = nullptr;
  hasTarget = false;
  GetNewZombieTarget();
}

void Robot::UpgradeRobot(RobotType type, std::int32_t level) {
  // Raises maxHealth and the other stats in place; nothing here touches current health, so a
  // damaged robot is not healed by an upgrade.
  if (robotStats && robotStats->type == type) SetStats(*robotStats, level);
}

platform::Vector3 Robot::ApproachPoint(float x) const {
  if (currentTarget == BaseWall::Instance) return BaseWall::Instance->FrontAt(x);
  // A target other than the wall is approached at the given x, so the zombie keeps to its lane and
  // closes in along z.
  const platform::Vector3 target = currentTarget->transform().position();
  return {x, target.y, target.z};
}

bool Robot::TargetInReach() const {
  // The target test must come first, as ApproachPoint reads through currentTarget.
  return currentTarget && CheckDistance(ApproachPoint(transform().position().x)) < attackRange;
}

void Robot::LeaveAttackStance() {
  isAttacking = false;
  SetAnimValues(false);
  // Reaching the wall stopped the agent; walking back needs its speed, and a
  // path refresh on the next frame.
  if (agent) agent->SetSpeed(movingSpeed);
  _updateBucketTimer = updateBucketTime;
}

void Robot::NoSoldierTarget() {
  TakeWallAsTarget();
  SetAnimSpeed();
  isAttacking = false;
}

void Robot::TakeWallAsTarget() {
  currentTarget = BaseWall::Instance;
  // A scene without a wall leaves nothing to walk to.
  hasTarget = currentTarget != nullptr;
}

void Robot::TurnToRest() {
  // The rest pose is zero rotation relative to the parent, approached by 15 * 0.02 = 0.3 of the
  // remaining angle in a 0.02 s frame.
  rotateTransform->SetLocalRotation(platform::Quaternion::Slerp(
      rotateTransform->localRotation(), platform::Quaternion::identity(), kRestTurnRate * platform::Time::deltaTime()));
}

void Robot::SetDestinationToSelf() {
  // Halts the unit by making the spot it stands on its goal. Called each frame while dead or idle
  // on the player side, it also keeps a shoved unit from walking back to an older goal.
  if (agent) agent->SetDestination(transform().position());
}

void Robot::SetAvoidance(bool on) {
  if (agent) agent->SetAvoidance(on ? avoidance_ : platform::ObstacleAvoidance::None);
}

void Robot::MoveToTarget(platform::Vector3 targetPos, platform::Transform* target) {
  // Walking back measures against the arrival distance, everything else against the attack range.
  // A distance equal to the threshold counts as reached.
  const float threshold = returningToBase ? (agent ? agent->stoppingDistance() : 0.0f) + kReturnArrivalMargin
                                          : attackRange + currentTargetOffset;
  if (CheckDistance(targetPos) > threshold) {
    if (agent) agent->SetDestination(targetPos);
    isAttacking = false;
    SetAnimValues(false);
    SetAvoidance(true);
    return;
  }

  SetAvoidance(false);
  // The speed stays 0 until someone restores it, so any path that makes the unit walk again must
  // set movingSpeed, as LeaveAttackStance and the walk back in PlayerUpdate do.
  if (agent) agent->SetSpeed(0.0f);
  SetDestinationToSelf();
  if (isEnemy) isAttacking = true;
  _speed = 0.0f;
  SetAnimSpeed();
  SetAnimValues(true);

  // Arrival at the base passes through the attack stance above, so the attack animation is
  // switched off again here.
  if (!isEnemy && returningToBase) {
    SetAnimValues(false);
    currentTarget = nullptr;
    idle = true;
    returningToBase = false;
    // Raised last, so a listener sees the robot already idle, without a target and no longer
    // returning.
    OnTargetReached.Raise(target);
  }
}

float Robot::CheckDistance(platform::Vector3 targetPos) const {
  const platform::Vector3 own = transform().position();
  if (isEnemy) return std::abs(own.z - targetPos.z);
  return platform::Vector3::Distance(own, targetPos);
}

void Robot::Attack() {
  if (currentTarget && !currentTarget->isDeath) {
    // The crowd can shove a zombie out of reach between two attack
    // decisions; its swing then hits nothing.
    if (isEnemy && !TargetInReach()) return;
    SetAvoidance(false);
    if (agent) agent->SetSpeed(0.0f);
    isAttacking = true;
    SetAnimSpeed();
    MakeAttack();
    return;
  }
  // The target is gone or dead: the agent gets back the speed the stance took away, and with
  // hasTarget cleared the next update looks for a target instead of striking.
  if (agent) agent->SetSpeed(movingSpeed);
  isAttacking = false;
  hasTarget = false;
}

void Robot::MakeAttack() { ShortDistanceAttack(); }

void Robot::ShortDistanceAttack() {
  if (currentTarget) currentTarget->TakeDamage(damage, currentTarget->transform().position());
}

void Robot::StopAttacking() {
  isAttacking = false;
  hasTarget = false;
}

void Robot::SetAnimValues(bool value) {
  if (!setAnim) return;
  // Attacks play at normal speed for every kind. Only the Fast kind gets its double speed back
  // afterwards; the others are already at 1.
  if (value) {
    anim->speed = 1.0f;
  } else if (IsKind(ZombieType::Fast)) {
    anim->speed = kFastAnimationSpeed;
  }
  anim->SetBool(attackHash, value);
}

void Robot::SetAnimSpeed() {
  if (setAnim) anim->SetFloat(speedHash, _speed);
}

void Robot::SetAnimDie(bool death) {
  // Passing false does nothing, so Revive's call doesn't undo a death animation.
  if (!setAnim || !death) return;
  anim->speed = 1.0f;
  // The variant is chosen before the trigger fires, so the death state starts on the right one.
  // With deathAnimations at 13 the choice is one of 14, from 0 to 13.
  anim->SetFloat(blendHash, RandomChoice(deathAnimations));
  anim->SetTrigger(dieHash);
}

void Robot::PreDamage(float dmg) {
  // Every booking counts, even on a doomed unit: each is given back on its
  // own, and one given back must not leave the others uncounted.
  bookedDamage += dmg;
  RefreshPrediction();
}

void Robot::CancelPreDamage(float dmg) {
  // Takes back one booking and leaves the rest: 10 + 15 booked minus 10 leaves 15. The clamp keeps
  // float rounding from leaving a sum below zero.
  bookedDamage = std::max(0.0f, bookedDamage - dmg);
  RefreshPrediction();
}

void Robot::TakeDamage(float dmg, platform::Vector3 position) {
  if (!gameObject().activeInHierarchy() || isDeath) return;
  BaseUnit::TakeDamage(dmg, position);
  // isDeath is read again because the base call may just have killed the unit. Shield carriers
  // take the damage but never flinch.
  if (isDeath || IsKind(ZombieType::WoodShield) || IsKind(ZombieType::MetalShield)) return;
  // Compares the health left with the size of the hit: 70 left after a hit of 30 starts the
  // reaction, 20 left does not.
  if (currentHealth > dmg) StartRoutine(HitReaction());
}

platform::Routine Robot::HitReaction() {
  // Hits during a running reaction don't restart it, so rapid fire can't hold a zombie in place by
  // stretching one reaction.
  if (isPushingBack || isDeath) co_return;
  isPushingBack = true;
  if (setAnim) {
    anim->SetFloat(hitImpactHash, RandomChoice(hitAnimations));
    anim->SetTrigger(hitTriggerHash);
  }
  if (agent) agent->SetAngularSpeed(0.0f);
  // Idle makes ZombieUpdate return early, so timers, path refreshes and attack decisions pause for
  // pushBackDuration.
  idle = true;
  co_await platform::WaitSeconds{pushBackDuration};
  if (setAnim) anim->ResetTrigger(hitTriggerHash);
  isPushingBack = false;
  idle = false;
  if (agent) agent->SetAngularSpeed(_turnSpeed);
}

void Robot::Die(bool immediate) {
  isAttacking = false;
  hasTarget = false;
  returningToBase = false;
  BaseUnit::Die(immediate);
  if (soldier) soldier->Die();
  SetDestinationToSelf();
  if (RobotManager::Instance) RobotManager::Instance->RemoveRobotAtFrameEnd(*this);
  // A unit removed at once skips the death animation and everything below: no OnRobotDies, no
  // progress, no coins.
  if (immediate) {
    gameObject().SetActive(false);
    return;
  }

  SetAnimDie(true);
  if (!isEnemy) return;
  OnRobotDies.Raise();
  if (KillRewards::Instance) {
    KillRewards::Instance->AddProgress();
    // Progress counts for a zombie without stats too; only the coins need them.
    if (robotStats) KillRewards::Instance->CollectCoinsInLevel(robotStats->CoinReward);
  }
  if (robotStats) OnKillReward.Raise(transform().position(), robotStats->CoinReward);
  if (ScaleDownEffector::Instance) ScaleDownEffector::Instance->ScaleDown(transform(), *this);
}

void Robot::StartScaleDown() {
  // Routines need an active object, and a zombie already back in the pool must not start
  // shrinking.
  if (!gameObject().activeInHierarchy()) return;
  // The effects come 0.15 s in and the shrink ends at 0.25 s by deactivating the object, which
  // stops its routines. kScaleDownEffectsDelay must stay below kScaleDownSeconds, or the sounds
  // and the puff are lost.
  StartRoutine(ScaleDownEffects());
  scaleDownTween_ = platform::Tweens::Scale(transform(), platform::Vector3::zero(), kScaleDownSeconds)
                        .SetEase(platform::Ease::InOutBack)
                        .OnComplete([this] { gameObject().SetActive(false); });
}

platform::Routine Robot::ScaleDownEffects() {
  co_await platform::WaitSeconds{kScaleDownEffectsDelay};
  const platform::Vector3 position = transform().position();
  CombatSounds::OnZombieKilled.Raise();
  CombatEffects::OnParticle.Raise(ParticlePoolTag::Puff, position);
  // Only a picture: the kill's reward was credited when the zombie died.
  CombatEffects::OnCoinPicture.Raise(position);
  CombatSounds::OnCoinDropped.Raise();
}

void Robot::WaveEnd() {
  StopAttacking();
  idle = true;
  SetDestinationToSelf();
  // Player robots stay and are refilled to full health, while zombies still on the field get a
  // routine that removes them after a second.
  if (!isEnemy) {
    SetHealth(maxHealth);
    return;
  }
  if (gameObject().activeInHierarchy()) StartRoutine(RemoveAfterSeconds(1.0f));
}

void Robot::Revive() {
  SetAnimDie(false);
  SetAnimValues(false);
  isDeath = false;
  if (RobotManager::Instance) RobotManager::Instance->RemoveRobot(*this, true);
  hasTarget = false;
  returningToBase = false;
  // A hit reaction cut short could have left the turn speed at 0.
  if (agent) agent->SetAngularSpeed(_turnSpeed);
}

void Robot::ReturnToBase() {
  if (RobotManager::Instance) RobotManager::Instance->RemoveRobot(*this, false);
  hasTarget = false;
  // Nothing moves yet: PlayerUpdate sees the flag and does the walking. Leaving the registry first
  // takes the robot out of the fight while it walks.
  returningToBase = true;
  SetAnimValues(false);
}

void Robot::RobotSpawned(Robot* /*spawned*/) {
  // Dead zombies were taken out of the index; refiling one would put a
  // corpse back in front of the soldiers.
  if (isEnemy && !isDeath && SegmentManager::Instance) SegmentManager::Instance->UpdateZombieBucket(*this);
}

bool Robot::IsKind(ZombieType kind) const { return robotStats && robotStats->zombieType == kind; }

bool Robot::UsesGlitchEffect() const { return IsKind(ZombieType::Gamer); }

void Robot::GlitchJump() {
  const platform::Vector3 own = transform().position();
  const FieldBorders* borders = FieldBorders::Instance;
  // Only x changes, to a random spot between the borders; without borders the zombie keeps its x
  // and the jump goes nowhere.
  const float x = borders ? platform::Random::Range(borders->LeftX(), borders->RightX()) : own.x;
  if (agent) {
    const platform::Vector3 destination = agent->destination();
    // The goal moves sideways along with the zombie, so it goes on straight down its new lane
    // instead of walking back to the old one.
    agent->SetDestination({x, destination.y, destination.z});
  }
  transform().SetPosition({x, own.y, own.z});
  // Refiled at once under the new x; waiting for the next refresh could leave it in its old lane
  // strip for up to updateBucketTime.
  if (SegmentManager::Instance) SegmentManager::Instance->ForceUpdateBucket(*this, x);
}

void Robot::LeaveRegistry() {
  if (RobotManager::Instance) RobotManager::Instance->RemoveRobot(*this, false);
}

}  // namespace game
