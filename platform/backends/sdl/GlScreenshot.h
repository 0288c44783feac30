#pragma once

#include <filesystem>
#include <string>

namespace platform {

// Writes the frame just drawn (the back buffer, before the swap) as a PNG.
class GlScreenshot {
 public:
  // False, with the reason in `error`, when the file cannot be written.
  static bool Save(const std::filesystem::path& path, int width, int height, std::string* error);
};

}  // namespace platform
