/*
 * Finds shipped files from the executable's folder, which the constructor keeps. Beside and
 * Installed only join paths; Locate checks the disk to choose between them.
 */
#include "platform/store/InstallLayout.h"

#include <system_error>

namespace platform {

std::filesystem::path InstallLayout::Executable(const char* argv0) {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) return self;
  return std::filesystem::absolute(argv0, error);
}

InstallLayout::InstallLayout(const std::filesystem::path& executable) : folder_(executable.parent_path()) {}

std::filesystem::path InstallLayout::Beside(const std::filesystem::path& relative) const {
  return (folder_ / relative).lexically_normal();
}

// LANEHOLD_SHARE_FROM_BIN: the install's share folder seen from its bin
// folder, as CMake's install folders lay them out ("../share/lanehold").
std::filesystem::path InstallLayout::Installed(const std::filesystem::path& relative) const {
  // From "/usr/bin", "../share/lanehold" and "data/units.json" give
  // "/usr/share/lanehold/data/units.json"; the ".." is folded as text, without following links.
  return (folder_ / LANEHOLD_SHARE_FROM_BIN / relative).lexically_normal();
}

std::filesystem::path InstallLayout::Locate(const std::filesystem::path& relative) const {
  // With an error code exists does not throw; a failed check counts as absent and falls to
  // Installed.
  std::error_code ignored;
  if (const std::filesystem::path beside = Beside(relative); std::filesystem::exists(beside, ignored)) return beside;
  return Installed(relative);
}

}  // namespace platform
