#pragma once

#include <filesystem>

namespace platform {

// Where the files a program ships with lie, seen from its executable:
// beside it (a build folder, or a copy of one), else in the share folder of
// an install (bin/lanehold finds ../share/lanehold, or wherever the build's
// install folders put it), so a copied or moved game finds its own files.
class InstallLayout {
 public:
  // The running program's own file: /proc/self/exe, else argv[0] made
  // absolute (in the browser, which has neither, a path in its page files).
  static std::filesystem::path Executable(const char* argv0);

  explicit InstallLayout(const std::filesystem::path& executable);

  std::filesystem::path Beside(const std::filesystem::path& relative) const;
  std::filesystem::path Installed(const std::filesystem::path& relative) const;
  // The first of Beside and Installed that exists; when neither does, the
  // installed one, which is where an install would have put it (a build
  // folder always holds its copies), so an error can name it.
  std::filesystem::path Locate(const std::filesystem::path& relative) const;

 private:
  std::filesystem::path folder_;  // the executable's own
};

}  // namespace platform
