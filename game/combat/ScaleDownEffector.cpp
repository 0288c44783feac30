/*
 * Holds each dying robot for waitTime in a routine, then calls StartScaleDown on it if its object
 * is still active.
 */
#include "game/combat/ScaleDownEffector.h"

#include "game/combat/Robot.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"

namespace game {

void ScaleDownEffector::Awake() { Instance = this; }

void ScaleDownEffector::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void ScaleDownEffector::ScaleDown(platform::Transform& t, Robot& robot) {
  if (!t.gameObject().activeInHierarchy()) return;
  StartRoutine(WaitAndScaleDown(t.gameObject().handle(), &robot));
}

platform::Routine ScaleDownEffector::WaitAndScaleDown(platform::ObjectHandle object, Robot* robot) {
  co_await waitTime;
  // Resolved before robot is touched: the object may be destroyed during the wait, which would
  // leave the pointer dangling.
  const platform::GameObject* still = gameObject().scene().Resolve(object);
  if (still && still->activeInHierarchy()) robot->StartScaleDown();
}

}  // namespace game
