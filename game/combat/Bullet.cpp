/*
 * Flies one pooled bullet and settles its damage. ShootAtTarget remembers the target and starts
 * ShootingRoutine, which books the damage, awaits one of the flight shapes and ends in
 * TargetReached. Point shots only fly and switch off. Deactivating the object is the common way
 * out: OnDisable gives back an open booking, stops the routines and returns the bullet to its
 * pool.
 */
#include "game/combat/Bullet.h"

#include "game/combat/BaseUnit.h"
#include "game/combat/BulletManager.h"
#include "game/core/WaveLoop.h"
#include "game/core/LevelState.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/TrailRenderer.h"

namespace game {

using platform::Mathf;
using platform::Time;
using platform::Vector3;

namespace {

// Closer than this, a flight has no direction.
constexpr float kMinFlightDistance = 1e-5f;

// Gives the zero vector when the points nearly coincide, which avoids dividing by zero; the
// caller's steps then move nothing.
Vector3 DirectionTo(Vector3 from, Vector3 to) {
  const Vector3 offset = to - from;
  const float distance = offset.magnitude();
  return distance > kMinFlightDistance ? offset / distance : Vector3::zero();
}

bool IsGameOver() { return LevelState::Current && LevelState::Current->gameOver; }

}  // namespace

void Bullet::OnEnable() {
  Listen(WaveLoop::OnWaveEnd, [this] { WaveEnd(); });
  isShooting = false;
  ClearTrail();
  if (BulletManager::Instance) {
    BulletManager::Instance->PlayParticleFromPool(bulletType, transform().position(), true);
  }
}

void Bullet::OnDisable() {
  // Covers flights cut short. After a normal landing the booking is already 0 and this does
  // nothing.
  CancelBooking();
  ClearTrail();
  StopAllRoutines();
  isShooting = false;
  if (!BulletManager::Instance) return;
  BulletManager::Instance->ReturnToPool(*this, bulletType);
  // Also plays when a bullet is recalled at the wave's end, not just when it lands.
  if (!IsGameOver()) BulletManager::Instance->PlayParticleFromPool(bulletType, transform().position(), false);
}

void Bullet::ShootAtTarget(BaseUnit* target, float dmg) {
  if (!target || !target->gameObject().activeInHierarchy()) {
    StopAllRoutines();
    // The pool has already activated this bullet, so without the return it would stay active and
    // lost to the queue.
    if (BulletManager::Instance) BulletManager::Instance->ReturnToPool(*this, bulletType);
    return;
  }
  currentRobot = target;
  // The raw pointer cannot tell that its unit was destroyed; the handle can, and LiveTarget asks
  // it before each use.
  targetHandle_ = target->gameObject().handle();
  damage = dmg;
  StartRoutine(ShootingRoutine());
}

void Bullet::ShootAtPoint(Vector3 point) { StartRoutine(ShootToPoint(point)); }

void Bullet::TargetReached() {
  // Must come before TakeDamage, which recomputes the prediction. With 50 health and 20 booked,
  // the hit leaves 30 health and a prediction of 30; with the booking still open it would read 10.
  CancelBooking();
  if (BaseUnit* target = LiveTarget()) {
    OnHit.Raise();
    switch (damageType) {
      case DamageType::Normal:
        target->TakeDamage(damage, transform().position());
        break;
      case DamageType::Area:
        target->TakeDamage(damage, transform().position());
        platform::Log::Info("Area Damage");
        break;
    }
  }
  // Triggers OnDisable, which does the actual return to the pool.
  gameObject().SetActive(false);
}

void Bullet::WaveEnd() {
  if (BulletManager::Instance) BulletManager::Instance->ReturnToPool(*this, bulletType);
}

void Bullet::ClearTrail() {
  if (trail) trail->Clear();
}

platform::Routine Bullet::ShootingRoutine() {
  if (isShooting) co_return;
  isShooting = true;
  BaseUnit* target = currentRobot;
  target->PreDamage(damage);
  booked_ = damage;
  // The two arcs fly to where the target stood at launch, while a straight flight gets the live
  // transform.
  const Vector3 goal = target->transform().position();
  switch (shootType) {
    case ShootType::Straight:
      // Units without a head point are aimed at their feet.
      co_await MoveStraight(target->head ? *target->head : target->transform());
      break;
    case ShootType::Parabolic:
      co_await MoveParabolic(goal, speed);
      break;
    case ShootType::WithNoise: {
      const float side = BulletManager::Instance ? BulletManager::Instance->NextNoiseSide() : 1.0f;
      co_await MoveWithNoise(goal, speed, shootingHeight, side);
      break;
    }
    // No flight to await, so the damage lands at once.
    case ShootType::Rigidbody:
      break;
  }
  isShooting = false;
  TargetReached();
}

platform::Routine Bullet::ShootToPoint(Vector3 point) {
  co_await MoveToPoint(point);
  gameObject().SetActive(false);
}

platform::Routine Bullet::MoveStraight(platform::Transform& target) {
  platform::Scene& scene = gameObject().scene();
  // The target may be destroyed mid-flight; its transform is only touched
  // while its object still resolves.
  const platform::ObjectHandle targetObject = target.gameObject().handle();
  // Taken once at launch: a target that walks sideways does not bend the path, and only its z is
  // read again.
  const Vector3 direction = DirectionTo(transform().position(), target.position());
  const float step = speed * Time::deltaTime();
  // The cap ends flights that never catch up in z, such as one with no speed. The caller then
  // lands the damage as usual.
  for (int i = 0; i < kMaxStraightSteps; ++i) {
    if (!scene.Resolve(targetObject)) co_return;
    if (transform().position().z >= target.position().z) co_return;
    transform().SetPosition(transform().position() + direction * step);
    co_await platform::EndOfFrame{};
  }
}

platform::Routine Bullet::MoveParabolic(Vector3 goal, float height) {
  const Vector3 start = transform().position();
  float elapsed = 0.0f;
  do {
    elapsed += Time::deltaTime();
    const float t = elapsed / kParabolaSeconds;
    const float rise = 2.0f * t - 1.0f;
    const Vector3 ground = start + (goal - start) * Mathf::Clamp01(t);
    // The factor is 0 at launch, 1 halfway and 0 at one second: for height 4, t = 0.25 gives rise
    // -0.5 and a lift of 3.
    transform().SetPosition(ground + Vector3::up() * (height * (1.0f - rise * rise)));
    co_await platform::NextFrame{};
  } while (elapsed < kParabolaSeconds);
}

platform::Routine Bullet::MoveWithNoise(Vector3 goal, float seconds, float amplitude, float side) {
  const Vector3 start = transform().position();
  // One random turning rate per axis, 0 to 359, held for the whole flight.
  const Vector3 spin(static_cast<float>(platform::Random::Range(0, 360)),
                     static_cast<float>(platform::Random::Range(0, 360)),
                     static_cast<float>(platform::Random::Range(0, 360)));
  float elapsed = 0.0f;
  while (elapsed < seconds) {
    const float noise = Mathf::PerlinNoise(Time::time(), 0.0f);
    const float progress = elapsed / seconds;
    // Half a sine wave, so the offset starts at 0 and fades out towards the goal. At half way with
    // amplitude 2 and noise 0.5, lift is 2.5 and the bullet sits 2.5 to the side and 5 up.
    const float bend = progress < 0.0f ? 0.0f : Mathf::Sin(Mathf::PI * Mathf::Min(progress, 1.0f));
    const float lift = bend * (amplitude + noise);
    const Vector3 onLine = start + (goal - start) * Mathf::Clamp01(progress);
    transform().SetPosition(onLine + Vector3(side * lift, 2.0f * lift, 0.0f));
    elapsed += Time::deltaTime();
    transform().Rotate(spin * Time::deltaTime());
    co_await platform::NextFrame{};
  }
}

platform::Routine Bullet::MoveToPoint(Vector3 point) {
  const Vector3 from = transform().position();
  const Vector3 direction = DirectionTo(from, point);
  const float step = speed * Time::deltaTime();
  // Without speed the bullet would never arrive; it lands at once instead.
  const float travelTime = speed > 0.0f ? Vector3::Distance(from, point) / speed : 0.0f;
  float elapsed = 0.0f;
  while (elapsed < travelTime) {
    elapsed += Time::deltaTime();
    transform().SetPosition(transform().position() + direction * step);
    co_await platform::EndOfFrame{};
  }
  // The steps keep the length of the launch frame while the time is measured, so they may stop
  // short of the point or pass it.
  transform().SetPosition(point);
}

void Bullet::CancelBooking() {
  // Makes a repeated call harmless: TargetReached calls this, and so does the OnDisable it sets
  // off.
  if (booked_ == 0.0f) return;
  if (BaseUnit* target = LiveTarget()) target->CancelPreDamage(booked_);
  booked_ = 0.0f;
}

BaseUnit* Bullet::LiveTarget() const {
  if (!currentRobot || !gameObject().scene().Resolve(targetHandle_)) return nullptr;
  return currentRobot;
}

}  // namespace game
