/*
 * Replaces the inherited blow with a single call to Shoot.
 */
#include "game/combat/HeadGunRobot.h"

namespace game {

void HeadGunRobot::MakeAttack() { Shoot(); }

}  // namespace game
