#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "fuzz/FuzzTargets.h"
#include "platform/core/Log.h"
#include "platform/store/SqliteSettingsStore.h"

namespace fuzz_targets {

namespace {

// One folder for the whole run, emptied after every input and removed at
// exit; in memory where the system has such a folder, as every save waits
// for the disk.
class RunFolder {
 public:
  RunFolder() {
    std::error_code ignored;
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm", ignored) ? "/dev/shm" : std::filesystem::temp_directory_path();
    std::string pattern = (base / "lanehold-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data())) path_ = pattern;
  }
  ~RunFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  RunFolder(const RunFolder&) = delete;
  RunFolder& operator=(const RunFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

const std::filesystem::path& Folder() {
  static const RunFolder folder;
  return folder.path();
}

void Quiet(platform::LogLevel, std::string_view) {}

}  // namespace

int SettingsStoreLoad(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path& folder = Folder();
  if (folder.empty()) return 0;
  const std::filesystem::path file = folder / "settings.db";
  if (std::FILE* out = std::fopen(file.c_str(), "wb")) {
    std::fwrite(data, 1, size, out);
    std::fclose(out);
  }
  const platform::Log::Sink previous = platform::Log::SetSink(&Quiet);
  {
    const auto store = platform::SqliteSettingsStore::Open(file);
    // What the game reads and writes at start and at its first save.
    static_cast<void>(store->GetInt("player_normalCoins"));
    static_cast<void>(store->GetString("WaveManager"));
    store->SetInt("player_normalCoins", 12);
    store->SetString("WaveManager", R"({"currentWaveIndex":1,"currentLevelIndex":0})");
    store->Save();
    store->DeleteKey("WaveManager");
    store->Close();
  }
  platform::Log::SetSink(previous);
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
    std::filesystem::remove(entry.path(), ignored);
  }
  return 0;
}

}  // namespace fuzz_targets
