#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace app {

// The command line of the lanehold executable. Every value may also be given
// as --option=value.
struct AppOptions {
  bool help = false;
  bool version = false;
  bool headless = false;
  int frames = 600;
  bool framesGiven = false;  // a window runs until closed unless frames were asked for
  std::uint32_t seed = 1;
  std::filesystem::path dataDir;  // empty: the default data folder
  std::filesystem::path assets;   // empty: the game data beside the executable (GameData::FolderFor)
  int windowWidth = 540;          // a phone's 9:16 at a size that fits a laptop screen
  int windowHeight = 960;
  bool windowGiven = false;       // headless keeps its phone-sized screen unless a window size was asked for
  bool fullscreen = false;
  std::filesystem::path screenshot;  // empty: none; else a PNG written after the last frame
  std::filesystem::path script;      // empty: none; else timed pointer events (PointerScript)
  float maxFps = 0.0f;               // 0: no cap; else the frame-rate limiter's cap (window only)
  // --service name=value, in order; applied over services.json in the data folder.
  std::vector<std::pair<std::string, std::string>> services;
  // Not an option: the interface font the game ships, where InstallLayout
  // finds it, filled in before the game runs.
  std::filesystem::path font;

  static std::optional<AppOptions> Parse(int argc, char** argv, std::string* error);
  static const char* Usage();
};

}  // namespace app
