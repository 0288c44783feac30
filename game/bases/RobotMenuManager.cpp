#include "game/bases/RobotMenuManager.h"

#include "game/bases/Base.h"
#include "platform/core/GameObject.h"

namespace game {

bool RobotMenuManager::IsMenuOpen() const { return menu && menu->activeInHierarchy(); }

void RobotMenuManager::OpenMenu(Base* openFrom) {
  Base::currentSelectedBase = openFrom;
  if (menu) menu->SetActive(true);
}

}  // namespace game
