#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace app {

// The command line of the lanehold executable.
struct AppOptions {
  bool help = false;
  bool headless = false;
  int frames = 600;
  std::uint32_t seed = 1;
  std::filesystem::path dataDir;  // empty: the default data folder

  static std::optional<AppOptions> Parse(int argc, char** argv, std::string* error);
  static const char* Usage();
};

}  // namespace app
