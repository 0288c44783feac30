/*
 * Pays out a finished level's coins once per showing of the panel: OnEnable re-arms the button and
 * shows the amount, Collect pays it and schedules the next attempt.
 */
#include "game/flow/CollectButton.h"

#include <string>

#include "game/economy/NumberShortener.h"
#include "game/economy/Player.h"
#include "game/flow/GameManager.h"
#include "game/presentation/SoundManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace game {

void CollectButton::Awake() {
  if (button) button->onClick.AddListener([this] { Collect(); });
}

// The panel opens once per result page, so a new page may collect again.
void CollectButton::OnEnable() {
  collected_ = false;
  const GameManager* game = GameManager::Instance;
  if (coinsText && game) {
    coinsText->SetText("+" + NumberShortener::ConvertIntoWriting(static_cast<float>(game->currentLevelCoins), 2));
  }
}

void CollectButton::Collect() {
  GameManager* game = GameManager::Instance;
  if (collected_ || !game || !game->gameOver) return;
  // Set before the payout, so a second click during the delay neither pays again nor queues
  // another NextLevel.
  collected_ = true;
  SoundManager::EarnMoney();
  if (Player::Instance) Player::Instance->ChangeMoney(static_cast<float>(game->currentLevelCoins));
  game->Invoke([game] { game->NextLevel(); }, kNextLevelDelay);
}

}  // namespace game
