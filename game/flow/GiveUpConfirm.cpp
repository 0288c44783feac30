#include "game/flow/GiveUpConfirm.h"

#include "game/flow/ConfigButton.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameSpeed.h"
#include "game/flow/PauseMenu.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace game {

void GiveUpConfirm::Awake() {
  if (panel) panel->SetActive(false);
}

// A confirm that goes away with its scene leaves no frozen clock behind.
void GiveUpConfirm::OnDisable() {
  if (open_) Close();
}

void GiveUpConfirm::Open() {
  if (open_ || !gameManager || gameManager->gameOver || !gameManager->giveUpOffered) return;
  // Asked over the pause panel, the question takes its place.
  if (ConfigButton::open && gameManager->configBtn) gameManager->configBtn->CloseConfig();
  open_ = true;
  if (panel) panel->SetActive(true);
  PauseMenu::isPaused = true;
  platform::Time::SetTimeScale(0.0f);
  platform::Log::Info("Give up asked: the wave waits");
}

void GiveUpConfirm::Resume() {
  if (!open_) return;
  Close();
  platform::Log::Info("The wave goes on");
}

void GiveUpConfirm::GiveUp() {
  if (!open_) return;
  Close();
  if (gameManager) gameManager->PlayAgain();
}

void GiveUpConfirm::Close() {
  open_ = false;
  if (panel) panel->SetActive(false);
  PauseMenu::isPaused = false;
  platform::Time::SetTimeScale(GameSpeed::PlayScale());
}

}  // namespace game
