#pragma once

#include <cstdint>

#include "game/combat/BulletParticle.h"
#include "game/combat/BulletTypes.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/ObjectHandle.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector3.h"

namespace platform {
class TrailRenderer;
class Transform;
}  // namespace platform

namespace game {

class BaseUnit;

// One pooled shot. An aimed bullet always hits the unit it was aimed at: the
// flight is only a picture, and when it ends the damage lands on the target
// wherever the bullet is. A bullet sent to a point deals no damage.
//
// An aimed flight books its damage on the target when it leaves
// (PreDamage) and gives the booking back when it lands or is cut short
// (called back at the wave's end, its object disabled), so the target's
// predicted health never counts damage that will not come.
class Bullet : public platform::Behaviour, public BulletKinds {
 public:
  enum class ShootType : std::int32_t { Straight = 0, Parabolic = 1, WithNoise = 2, Rigidbody = 3 };
  enum class DamageType : std::int32_t { Normal = 0, Area = 1 };

  // A bullet that arrived at a live target and dealt its damage.
  static inline platform::WorldEvent<> OnHit;

  // Most steps a straight flight takes before it gives up on its target.
  static constexpr int kMaxStraightSteps = 300;
  static constexpr float kParabolaSeconds = 1.0f;

  // Set by the pool; decides the pool it goes back to and the effects.
  BulletType bulletType = BulletType::EnemyBullet;
  BulletParticle bulletParticle;
  DamageType damageType = DamageType::Normal;
  ShootType shootType = ShootType::Straight;
  // Straight and point flights: units per second. Parabolic: arc height.
  // WithNoise: flight seconds.
  float speed = 0.0f;
  float damageRange = 1.0f;
  BaseUnit* currentRobot = nullptr;
  // Optional; cleared whenever the bullet is enabled, disabled or handed out.
  platform::TrailRenderer* trail = nullptr;
  // Amplitude of the noise arc.
  float shootingHeight = 2.0f;
  float damage = 0.0f;
  // An aimed flight is running.
  bool isShooting = false;

  // Room for the subscription of each flight, made with the pooled copy.
  Bullet() { ReserveListening(1); }

  void OnEnable() override;
  void OnDisable() override;

  // Starts an aimed flight, or goes straight back to the pool when the
  // target is missing or inactive.
  void ShootAtTarget(BaseUnit* target, float dmg);
  // Flies straight to `point` and deactivates there; no damage.
  void ShootAtPoint(platform::Vector3 point);
  // Damages the target (unless its object is gone) and deactivates.
  void TargetReached();
  // Subscribed to the wave loop's OnWaveEnd while enabled.
  void WaveEnd();
  void ClearTrail();

  // The flight shapes, public so tests can run one on its own.
  // A: constant speed towards a moving transform, until the bullet's z
  // reaches the target's z, at most kMaxStraightSteps end-of-frame steps.
  platform::Routine MoveStraight(platform::Transform& target);
  // B: a one-second arc of height `height` to the fixed point `goal`.
  platform::Routine MoveParabolic(platform::Vector3 goal, float height);
  // C: a `seconds` long arc with noise to `goal`, bending to `side` (+1/-1).
  platform::Routine MoveWithNoise(platform::Vector3 goal, float seconds, float amplitude, float side);
  // D: constant speed to a fixed point, ending exactly on it.
  platform::Routine MoveToPoint(platform::Vector3 point);

 private:
  platform::Routine ShootingRoutine();
  platform::Routine ShootToPoint(platform::Vector3 point);
  // currentRobot, when its object still exists.
  BaseUnit* LiveTarget() const;
  // Gives this flight's booking back to its target, if it still has one.
  void CancelBooking();

  platform::ObjectHandle targetHandle_;
  // The damage this flight booked on currentRobot and has not given back.
  float booked_ = 0.0f;
};

}  // namespace game
