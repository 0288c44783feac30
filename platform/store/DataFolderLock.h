#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace platform {

// One process owns a data folder at a time: a second copy of the game on
// the same folder would write over the first one's progress with its stale
// copy when it quits. The lock is an advisory lock on a file in the folder;
// the system drops it when the process ends, even when it is killed, so a
// crash never leaves the folder locked.
class DataFolderLock {
 public:
  static constexpr const char* kFileName = "lanehold.lock";

  enum class Refusal { InUse, Unwritable, Other };

  // The lock, or nullptr with the reason in `error` ("... is in use by
  // another copy of the game (process 1234)") and, if asked, its kind. A
  // lock file that is a symbolic link or not a regular file is refused,
  // never followed or written.
  static std::unique_ptr<DataFolderLock> Take(const std::filesystem::path& folder, std::string* error,
                                              Refusal* refusal = nullptr);

  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

 private:
  explicit DataFolderLock(int descriptor) : descriptor_(descriptor) {}

  int descriptor_;
};

}  // namespace platform
