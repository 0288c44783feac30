/*
 * Keeps the token count the same in memory, on screen and in the settings store. Grants and spends
 * both end in Changed, while Load runs the other way, from the store to the count, and so writes
 * nothing back.
 */
#include "game/services/SkipItManager.h"

#include <algorithm>
#include <limits>
#include <string>

#include "game/economy/SaveKeys.h"
#include "game/economy/SaveManager.h"
#include "game/waves/WaveManager.h"
#include "platform/core/Log.h"
#include "platform/store/Settings.h"
#include "platform/ui/Text.h"

namespace game {

void SkipItManager::Awake() {
  Instance = this;
  UpdateUI();
}

void SkipItManager::OnEnable() {
  Listen(SaveManager::OnSave, [this] { Save(); });
  Listen(SaveManager::OnLoad, [this] { Load(); });
  Listen(WaveManager::OnLevelCompleted, [this] { AddSkipIt(kTokensPerMapLevel); });
}

void SkipItManager::OnDestroy() {
  // Clears the slot only if it still points here, so a newer manager that has taken it over stays
  // reachable.
  if (Instance == this) Instance = nullptr;
}

void SkipItManager::AddSkipIt(std::int32_t amount) {
  if (amount <= 0) return;
  // Caps the sum instead of overflowing: with 2147483646 held, room is 1 and a grant of 5 adds 1.
  const std::int32_t room = std::numeric_limits<std::int32_t>::max() - currentAmount;
  currentAmount += std::min(amount, room);
  Changed();
}

bool SkipItManager::UseSkipIt() {
  if (currentAmount <= 0) {
    platform::Log::Warning("No skip token to use");
    return false;
  }
  --currentAmount;
  Changed();
  return true;
}

void SkipItManager::Changed() {
  UpdateUI();
  Save();
  platform::Settings::Store().Save();
  // Raised last, so listeners run when the new count is already stored.
  OnAmountChanged.Raise(currentAmount);
}

void SkipItManager::Save() { platform::Settings::Store().SetInt(SaveKeys::skipItKey, currentAmount); }

void SkipItManager::Load() {
  // A damaged or hand-edited store never yields a negative count.
  currentAmount = std::max(0, platform::Settings::Store().GetInt(SaveKeys::skipItKey, 0));
  UpdateUI();
  OnAmountChanged.Raise(currentAmount);
}

void SkipItManager::UpdateUI() {
  if (amountText) amountText->SetText(std::to_string(currentAmount));
}

}  // namespace game
