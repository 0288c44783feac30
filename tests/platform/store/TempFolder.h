#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace platform {

// A fresh folder under the system temporary directory, removed with its
// contents when the test ends.
class TempFolder {
 public:
  TempFolder() : path_(std::filesystem::temp_directory_path() / UniqueName()) {
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }

 private:
  static std::string UniqueName() {
    static int counter = 0;
    return "lanehold-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
  }

  std::filesystem::path path_;
};

}  // namespace platform
