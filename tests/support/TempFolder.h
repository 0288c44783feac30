#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

#include <gtest/gtest.h>

namespace testing_support {

// A folder of its own under the system temporary directory, made by mkdtemp
// so tests running side by side (or two runs of the suite on one machine)
// never share one, and removed with its contents when it goes.
class TempFolder {
 public:
  TempFolder() {
    std::string name = (std::filesystem::temp_directory_path() / "lanehold-XXXXXX").string();
    if (::mkdtemp(name.data())) {
      path_ = name;
    } else {
      ADD_FAILURE() << "cannot make a temporary folder from " << name;
    }
  }
  ~TempFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace testing_support
