#pragma once

#include "platform/store/SettingsStore.h"

namespace platform {

// Where game code finds the active settings store. Until the app installs
// the persistent one, a process-wide in-memory store answers.
class Settings {
 public:
  static SettingsStore& Store();
  // Not owned; the caller keeps the store alive while it is in use and calls
  // Use(nullptr) before destroying it, which goes back to the in-memory store.
  static void Use(SettingsStore* store);
};

}  // namespace platform
