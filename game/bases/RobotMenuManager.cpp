#include "game/bases/RobotMenuManager.h"

#include <string>

#include "game/bases/Base.h"
#include "game/presentation/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace game {

bool RobotMenuManager::IsMenuOpen() const { return menu && menu->activeInHierarchy(); }

void RobotMenuManager::OpenMenu(Base* openFrom) {
  if (IsMenuOpen()) return;
  Base::currentSelectedBase = openFrom;
  if (baseTitle && openFrom) baseTitle->SetText("Base" + std::to_string(openFrom->baseId.value));
  if (menu) menu->SetActive(true);
}

void RobotMenuManager::CloseMenu() {
  SoundManager::Click();
  if (menu) menu->SetActive(false);
}

}  // namespace game
