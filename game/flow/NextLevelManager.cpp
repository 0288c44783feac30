#include "game/flow/NextLevelManager.h"

#include <algorithm>

#include "game/bases/Base.h"
#include "game/bases/BaseBarricada.h"
#include "game/bases/BaseManager.h"
#include "game/economy/Player.h"
#include "game/flow/LevelEndScreen.h"
#include "platform/core/GameObject.h"

namespace game {

void NextLevelManager::OnEnable() {
  Listen(LevelEndScreen::OnLevelEnd, [this](bool lastWave) {
    if (lastWave && levelClearedNotification) levelClearedNotification->SetActive(true);
  });
}

void NextLevelManager::NextLevel() {
  Player* wallet = player ? player : Player::Instance;
  BaseManager* registry = baseManager ? baseManager : BaseManager::Instance;
  // The coins come along; a wallet below the start money is raised to it.
  if (wallet) wallet->money = std::max(wallet->money, static_cast<float>(nextLevelStartMoney));
  if (registry) {
    for (Base* base : registry->bases) {
      if (base) base->ResetBase();
    }
  }
  if (BaseBarricada* wall = barricade ? barricade : BaseBarricada::Instance) wall->ResetBase();
  // Through the wallet's own path, so the counter and the save hear of it.
  if (wallet) wallet->ChangeMoney(0.0f);
}

void NextLevelManager::DisableLevelClearedNotification() {
  if (levelClearedNotification) levelClearedNotification->SetActive(false);
}

}  // namespace game
