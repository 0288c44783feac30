#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Whole-file writes that a crash cannot leave half done: the text goes to a
// temporary file in the same folder, is flushed to the disk, and is renamed
// over the target, so the target holds either the old text or the new.
class AtomicFile {
 public:
  // False with the reason in `error`; the target is then unchanged and no
  // temporary file is left behind.
  static bool Write(const std::filesystem::path& file, std::string_view text, std::string* error);
  // The whole text, or nullopt with the reason when it cannot be read.
  static std::optional<std::string> Read(const std::filesystem::path& file, std::string* error);
};

}  // namespace platform
