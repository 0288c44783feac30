/*
 * Keeps one process-wide store pointer and answers with a memory store while it is null.
 */
#include "platform/store/Settings.h"

#include "platform/store/MemorySettingsStore.h"

namespace platform {

namespace {

MemorySettingsStore& FallbackStore() {
  static MemorySettingsStore store;
  return store;
}

SettingsStore*& ActiveStore() {
  static SettingsStore* store = nullptr;
  return store;
}

}  // namespace

SettingsStore& Settings::Store() { return ActiveStore() ? *ActiveStore() : FallbackStore(); }

// Only the pointer changes: values already written stay in the earlier store.
void Settings::Use(SettingsStore* store) { ActiveStore() = store; }

}  // namespace platform
