#include "game/combat/ElectroRobot.h"

#include <vector>

#include "game/combat/RobotManager.h"
#include "platform/core/Transform.h"

namespace game {

void ElectroRobot::MakeAttack() {
  const RobotManager* registry = RobotManager::Instance;
  if (!registry) return;
  // A copy: a unit this blow kills may leave the list while it is walked.
  const std::vector<Robot*> others = isEnemy ? registry->playerRobots : registry->enemyRobots;
  const platform::Vector3 centre = transform().position();
  const float reach = attackRange + kDischargeMargin;
  for (Robot* other : others) {
    if ((other->transform().position() - centre).sqrMagnitude() <= reach * reach) other->TakeDamage(damage, centre);
  }
}

}  // namespace game
