/*
 * Runs the barricade as a unit with a single registered instance: hits shake the view and then
 * take the shared damage path, and its fall swaps the models and reports the lost wave until
 * PrepareLevel raises it again.
 */
#include "game/combat/BaseWall.h"

#include "game/combat/ScreenShake.h"
#include "game/core/WaveLoop.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace game {

void BaseWall::Awake() {
  lerpTime = kWallLerpTime;
  targetLerpValue = kWallTargetLerpValue;
  blinkWhite = true;
  // Must follow the blinkWhite assignment, since CollectLook returns at once without it.
  BaseUnit::Awake();
  Instance = this;
  Init(1, true);
  if (soldierMinPosition) soldierMinZ = soldierMinPosition->position().z;
  if (soldierMaxPosition) soldierMaxZ = soldierMaxPosition->position().z;
}

platform::Vector3 BaseWall::FrontAt(float x) const {
  const platform::Vector3 front = zombieTarget ? zombieTarget->position() : transform().position();
  return {x, front.y, front.z};
}

void BaseWall::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void BaseWall::PrepareLevel() {
  isDeath = false;
  SetHealth(maxHealth);
  ShowDestroyed(false);
}

void BaseWall::TakeDamage(float damage, platform::Vector3 position) {
  // Tested before the base call, because Die runs inside it and sets isDeath; afterwards the fatal
  // hit would not shake.
  if (!isDeath && ScreenShake::Instance) ScreenShake::Instance->Shake();
  BaseUnit::TakeDamage(damage, position);
}

void BaseWall::Die(bool /*immediate*/) {
  ShowDestroyed(true);
  isDeath = true;
  if (WaveLoop::Instance) WaveLoop::Instance->WaveFailed();
}

void BaseWall::ShowDestroyed(bool destroyed) {
  if (destroyedBase) destroyedBase->SetActive(destroyed);
  if (normalBase) normalBase->SetActive(!destroyed);
}

}  // namespace game
