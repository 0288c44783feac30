/*
 * Keeps the upgrade control's price, level and enabled state in step with a base. GetVisible binds
 * the button to one base, and the money, upgrade and soldier events refresh the display
 * afterwards.
 */
#include "game/bases/UpgradeBaseButton.h"

#include <string>

#include "game/bases/Base.h"
#include "game/economy/Player.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace game {

void UpgradeBaseButton::OnEnable() {
  Listen(Player::OnPlayerMoneyChanged, [this] {
    if (Base::currentSelectedBase) SetPrice(Base::currentSelectedBase);
  });
  Listen(Base::OnUpgrade, [this](Base* b) {
    SetPrice(b);
    SetLevel(b);
  });
  Listen(Base::OnSoldierAssigned, [this](Base* b) { SetPrice(b); });
}

void UpgradeBaseButton::GetVisible(Base* b) {
  if (Base::currentSelectedBase) SetPrice(Base::currentSelectedBase);
  SetPrice(b);
  SetLevel(b);
  if (!upgradeButton || !b) return;
  // Without this, each opening would add a listener and one click would also upgrade the bases
  // shown before.
  upgradeButton->onClick.RemoveAllListeners();
  // The listener keeps the raw pointer, so the base must outlive this binding.
  upgradeButton->onClick.AddListener([b] { b->ClickUpgradeButton(); });
}

void UpgradeBaseButton::SetPrice(const Base* b) {
  if (!b) return;
  const std::int32_t price = b->CalculatePrice();
  const Player* player = Player::Instance;
  // Money equal to the price is enough; without a player nothing is affordable.
  const bool affordable = player && player->money >= static_cast<float>(price);
  if (upgradeButton) upgradeButton->SetInteractable(affordable && b->currentSoldier != nullptr);
  if (priceText) priceText->SetText(std::to_string(price));
}

void UpgradeBaseButton::SetLevel(const Base* b) {
  if (b && levelText) levelText->SetText("Level " + std::to_string(b->Level()));
}

}  // namespace game
