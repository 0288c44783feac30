/*
 * Collects settings into two parallel JSON arrays and sends the text to the log or to a file. The
 * text is built afresh from the store on each request, and both functions that do this are static,
 * so they work without a live Instance.
 */
#include "game/economy/SettingsStoreToJson.h"

#include "platform/core/Log.h"
#include "platform/store/AtomicFile.h"
#include "platform/store/Json.h"
#include "platform/store/Settings.h"

namespace game {

void SettingsStoreToJson::Awake() { Instance = this; }

void SettingsStoreToJson::Start() { platform::Log::Info("{0}", GetSettingsStoreAsJson()); }

void SettingsStoreToJson::OnDestroy() {
  // A newer instance may have taken the pointer in its Awake, and that one must not be cleared.
  if (Instance == this) Instance = nullptr;
}

std::string SettingsStoreToJson::GetSettingsStoreAsJson() {
  const platform::SettingsStore& store = platform::Settings::Store();
  platform::JsonRecord keys = platform::JsonRecord::array();
  platform::JsonRecord values = platform::JsonRecord::array();
  for (const char* key : SettingsStoreKeys) {
    // Skipping before either push keeps the arrays aligned: values[i] belongs to keys[i].
    if (!store.HasKey(key)) continue;
    keys.push_back(key);
    values.push_back(store.GetString(key));
  }
  const platform::JsonRecord record{{"keys", keys}, {"values", values}};
  // Indents by two spaces; the replace handler substitutes invalid UTF-8 in a stored value, where
  // the default handler would throw.
  return record.dump(2, ' ', false, platform::JsonRecord::error_handler_t::replace);
}

void SettingsStoreToJson::WriteSettingsStoreToFile(const std::string& filePath) {
  std::string error;
  if (platform::AtomicFile::Write(filePath, GetSettingsStoreAsJson(), &error)) {
    platform::Log::Info("SettingsStore written to file successfully.");
  } else {
    platform::Log::Error("Failed to write SettingsStore to file: {0}", error);
  }
}

}  // namespace game
