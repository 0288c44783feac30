/*
 * Maps a sub-folder and number to a path under the data folder, and reads or replaces that file as
 * one piece of text. Both Save and Load make sure the folder exists first. Failures are logged and
 * returned as false or nullopt, and the text itself is never parsed here.
 */
#include "game/economy/JsonSaveSystem.h"

#include <system_error>

#include "platform/core/Log.h"
#include "platform/store/AtomicFile.h"
#include "platform/store/DataFolder.h"

namespace game {

std::filesystem::path JsonSaveSystem::Folder(const std::string& subFolder) {
  // Leading slashes must go, because joining a path with an absolute one discards the left side
  // and would leave the data folder. "/Corvane/V0000/" is joined as "Corvane/V0000/"; "" and "/"
  // both give the data folder itself.
  const std::size_t start = subFolder.find_first_not_of('/');
  const std::filesystem::path base = platform::DataFolder::Path();
  return start == std::string::npos ? base : base / subFolder.substr(start);
}

std::filesystem::path JsonSaveSystem::File(const std::string& subFolder, std::int32_t saveNumber) {
  return Folder(subFolder) / ("save_" + std::to_string(saveNumber) + ".json");
}

bool JsonSaveSystem::Init(const std::string& subFolder) { return platform::DataFolder::Ensure(Folder(subFolder)); }

bool JsonSaveSystem::Save(const std::string& saveString, const std::string& subFolder, std::int32_t saveNumber) {
  if (!Init(subFolder)) return false;
  std::string error;
  if (platform::AtomicFile::Write(File(subFolder, saveNumber), saveString, &error)) return true;
  platform::Log::Error("Save file not written: {0}", error);
  return false;
}

std::optional<std::string> JsonSaveSystem::Load(const std::string& subFolder, std::int32_t saveNumber) {
  // The result can be ignored: if the folder could not be made, the file test below finds nothing.
  Init(subFolder);
  const std::filesystem::path file = File(subFolder, saveNumber);
  std::error_code error;
  // A missing save is a normal case and returns without a log line, unlike a file that exists but
  // cannot be read.
  if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
  std::string reason;
  std::optional<std::string> text = platform::AtomicFile::Read(file, &reason);
  if (!text) platform::Log::Warning("Save file not read: {0}", reason);
  return text;
}

void JsonSaveSystem::DeleteAllSaveData() {
  const std::filesystem::path base = platform::DataFolder::Path();
  std::error_code error;
  if (!std::filesystem::is_directory(base, error)) return;
  for (const auto& entry : std::filesystem::directory_iterator(base, error)) {
    // A separate error code per entry lets one folder fail to delete while the rest are still
    // tried, and keeps the listing error for the check after the loop.
    std::error_code entryError;
    if (!entry.is_directory(entryError)) continue;
    std::filesystem::remove_all(entry.path(), entryError);
    if (entryError) platform::Log::Error("Cannot delete {0}: {1}", entry.path().string(), entryError.message());
  }
  if (error) platform::Log::Error("Cannot list {0}: {1}", base.string(), error.message());
}

}  // namespace game
