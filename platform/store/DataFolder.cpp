/*
 * Works out the data folder's path from the folder given to Set or, failing that, from the
 * environment. The choice is one process-wide value, read anew at each call, so a later Set also
 * moves SettingsFile. Finding a path does not touch the disk; Ensure does that, for whichever
 * folder it is handed.
 */
#include "platform/store/DataFolder.h"

#include <cstdlib>
#include <optional>
#include <system_error>

#include "platform/core/Log.h"

namespace platform {

namespace {

std::optional<std::filesystem::path>& ChosenFolder() {
  static std::optional<std::filesystem::path> folder;
  return folder;
}

// A variable set to nothing counts as unset, so HOME="" falls through to the folder under the
// working directory.
const char* NonEmptyEnv(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? value : nullptr;
}

}  // namespace

std::filesystem::path DataFolder::Default() {
  // A relative XDG_DATA_HOME is invalid by the XDG rules and must be ignored.
  if (const char* xdg = NonEmptyEnv("XDG_DATA_HOME")) {
    const std::filesystem::path base(xdg);
    if (base.is_absolute()) return base / "lanehold";
  }
  if (const char* home = NonEmptyEnv("HOME")) {
    return std::filesystem::path(home) / ".local" / "share" / "lanehold";
  }
  return std::filesystem::path(".") / "lanehold-data";
}

std::filesystem::path DataFolder::Path() { return ChosenFolder() ? *ChosenFolder() : Default(); }

void DataFolder::Set(const std::filesystem::path& folder) {
  if (folder.empty()) {
    ChosenFolder().reset();
  } else {
    ChosenFolder() = folder;
  }
}

std::filesystem::path DataFolder::SettingsFile() { return Path() / kSettingsFileName; }

bool DataFolder::Ensure(const std::filesystem::path& folder) {
  if (folder.empty()) {
    Log::Error("Data folder path is empty");
    return false;
  }
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    Log::Error("Cannot create data folder {0}: {1}", folder.string(), error.message());
    return false;
  }
  // A link to a directory passes too, since is_directory follows links. A failed query returns
  // false and ends in the same message.
  if (!std::filesystem::is_directory(folder, error)) {
    Log::Error("Data folder {0} is not a directory", folder.string());
    return false;
  }
  return true;
}

}  // namespace platform
