/*
 * Each enabling shows the intact part, hides the breakable one at the same position and listens
 * for the robot's death. That event swaps the two and, one physics step later, releases the
 * pieces.
 */
#include "game/combat/DieHelper.h"

#include "game/combat/Dismount.h"
#include "game/combat/Robot.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace game {

void DieHelper::Awake() {
  if (!robot) robot = gameObject().GetComponentInParent<Robot>();
}

void DieHelper::OnEnable() {
  if (dismountObject && disableObject) dismountObject->transform().SetPosition(disableObject->position());
  if (disableObject) disableObject->gameObject().SetActive(true);
  if (dismountObject) dismountObject->gameObject().SetActive(false);
  if (robot) Listen(robot->OnRobotDies, [this] { Die(); });
}

void DieHelper::Die() {
  if (!gameObject().activeInHierarchy()) return;
  // A piece the hits already broke off has nothing left to fall.
  if (disableObject && !disableObject->gameObject().activeSelf()) return;
  StartRoutine(BreakApart());
}

platform::Routine DieHelper::BreakApart() {
  if (disableObject) disableObject->gameObject().SetActive(false);
  if (!dismountObject) co_return;
  // Activation runs Dismount::OnEnable, which records or restores the pieces' poses, so it has to
  // come before DismountObjects moves anything.
  dismountObject->gameObject().SetActive(true);
  co_await platform::FixedStep{};
  dismountObject->DismountObjects();
}

}  // namespace game
