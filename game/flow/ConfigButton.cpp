/*
 * Shows or hides the settings panel and updates the shared flag before raising the matching event,
 * so a listener that reads the flag sees the new state.
 */
#include "game/flow/ConfigButton.h"

#include "game/presentation/SoundManager.h"
#include "platform/core/GameObject.h"

namespace game {

void ConfigButton::ToggleConfig() {
  if (open) {
    CloseConfig();
  } else {
    OpenConfig();
  }
}

void ConfigButton::OpenConfig(bool click) {
  if (click) SoundManager::Click();
  if (configMenu) configMenu->SetActive(true);
  open = true;
  OnOpenConfig.Raise();
}

void ConfigButton::CloseConfig() {
  if (open) SoundManager::Click();
  if (configMenu) configMenu->SetActive(false);
  open = false;
  OnCloseConfig.Raise();
}

}  // namespace game
