/*
 * Attack checks the target and sets the stance, MakeAttack fires and starts the circling, and
 * RotateAround then moves the drone frame by frame until the stance or the target is gone.
 * isMoving keeps it to one circling routine at a time, however many shots are fired meanwhile.
 */
#include "game/combat/DroneRobot.h"

#include <algorithm>
#include <cmath>

#include "game/combat/BaseWall.h"
#include "game/combat/SpecialAttack.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavMeshAgent.h"

namespace game {

void DroneRobot::SetSpecial(const SpecialAttack& special) {
  radiusMultiplier = special.radiusMultiplier;
  rotateAroundSpeed = special.rotateAroundSpeed;
  dodgePossibility = special.dodgePossibility;
}

void DroneRobot::OnEnable() {
  isMoving = false;
  Robot::OnEnable();
}

void DroneRobot::OnDisable() {
  isMoving = false;
  Robot::OnDisable();
}

bool DroneRobot::TargetStands() const { return currentTarget && !currentTarget->isDeath; }

void DroneRobot::Attack() {
  if (agent) agent->SetStoppingDistance(0.0f);
  if (TargetStands()) {
    // Shoved out of reach between two attack decisions: this beat fires nothing.
    if (isEnemy && !TargetInReach()) return;
    // RotateAround reads this flag after each frame, so it has to be set before MakeAttack starts
    // the routine; clearing it below ends the circling.
    isAttacking = true;
    SetAnimSpeed();
    MakeAttack();
    return;
  }
  if (agent) agent->SetSpeed(movingSpeed);
  isAttacking = false;
  hasTarget = false;
}

void DroneRobot::MakeAttack() {
  Shoot();
  if (!isMoving && gameObject().activeInHierarchy()) StartRoutine(RotateAround());
}

void DroneRobot::TakeDamage(float dmg, platform::Vector3 position) {
  // With a chance of 0.1, about one hit in ten returns here and never reaches Robot::TakeDamage.
  if (platform::Random::Value() < dodgePossibility) return;
  Robot::TakeDamage(dmg, position);
}

platform::Vector3 DroneRobot::CircleCentre(float x, float radius) const {
  if (currentTarget != BaseWall::Instance) return currentTarget->transform().position();
  const platform::Vector3 front = ApproachPoint(x);
  const float side = transform().position().z >= front.z ? 1.0f : -1.0f;
  // With the front line at z 10, radius 2 and the drone at z 14, the centre lies at z 12 and the
  // circle spans z 10 to 14.
  return {front.x, front.y, front.z + side * radius};
}

platform::Routine DroneRobot::RotateAround() {
  if (isMoving || !TargetStands()) co_return;
  isMoving = true;
  const float radius = attackRange * radiusMultiplier;
  // Taken once: the drone's own x swings as it circles, and reading it anew would make the wall's
  // circle drift along with it.
  const float laneX = transform().position().x;
  platform::Vector3 centre = CircleCentre(laneX, radius);
  const platform::Vector3 start = transform().position();
  // Starts from the drone's present bearing around the centre.
  angle = std::atan2(start.z - centre.z, start.x - centre.x);
  const float direction = platform::Random::Value() < 0.5f ? 1.0f : -1.0f;

  while (true) {
    const float dt = platform::Time::deltaTime();
    if (agent) agent->SetSpeed(movingSpeed);
    angle += dt * movingSpeed * rotateAroundSpeed;
    const platform::Vector3 own = transform().position();
    const platform::Vector3 goal{centre.x + radius * std::cos(angle) * direction, own.y,
                                 centre.z + radius * std::sin(angle)};
    // Covers only a share of the gap each frame: dt 0.02 at movingSpeed 3 closes 6 percent of it.
    // The cap at 1 keeps a long frame from overshooting the goal.
    const platform::Vector3 next = own + (goal - own) * std::clamp(dt * movingSpeed, 0.0f, 1.0f);
    transform().SetPosition(next);
    if (agent) agent->SetDestination(next);
    co_await platform::NextFrame{};
    // A target that fell or was dropped ends the circling too, not only the
    // end of the attack stance.
    if (!isAttacking || !TargetStands()) break;
    // Follows a target that moves. It comes after the check above because CircleCentre
    // dereferences currentTarget.
    centre = CircleCentre(laneX, radius);
  }
  if (agent) agent->SetSpeed(movingSpeed);
  isMoving = false;
}

}  // namespace game
