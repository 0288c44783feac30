/*
 * Keeps the choice as an integer, 1 when none is stored, and writes it before telling the
 * listeners.
 */
#include "game/presentation/BattleHintsSetting.h"

#include "game/economy/SaveKeys.h"
#include "platform/store/Settings.h"

namespace game {

bool BattleHintsSetting::Enabled() { return platform::Settings::Store().GetInt(SaveKeys::battleHintsKey, 1) != 0; }

void BattleHintsSetting::Store(bool on) {
  platform::Settings::Store().SetInt(SaveKeys::battleHintsKey, on ? 1 : 0);
  OnChanged.Raise(on);
}

}  // namespace game
