#include "game/bases/RobotMenuManager.h"

#include "platform/core/GameObject.h"

namespace game {

bool RobotMenuManager::IsMenuOpen() const { return menu && menu->activeInHierarchy(); }

}  // namespace game
