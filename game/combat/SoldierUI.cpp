/*
 * Writes the shot count as decimal text, if a text is set.
 */
#include "game/combat/SoldierUI.h"

#include <string>

#include "platform/ui/Text.h"

namespace game {

void SoldierUI::SetAmountText(std::int32_t n) {
  if (amountText) amountText->SetText(std::to_string(n));
}

}  // namespace game
