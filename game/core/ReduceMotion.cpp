/*
 * Keeps the choice as 0 or 1 in the settings store, and raises OnChanged after saving, so
 * listeners calling Enabled read the new value.
 */
#include "game/core/ReduceMotion.h"

#include "platform/store/Settings.h"

namespace game {

bool ReduceMotion::Enabled() { return platform::Settings::Store().GetInt(kKey, 0) == 1; }

void ReduceMotion::Store(bool on) {
  platform::SettingsStore& store = platform::Settings::Store();
  store.SetInt(kKey, on ? 1 : 0);
  store.Save();
  OnChanged.Raise(on);
}

}  // namespace game
