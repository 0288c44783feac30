#pragma once

#include <filesystem>
#include <string_view>

namespace platform {

// The folder that holds everything the game writes: settings and saves.
class DataFolder {
 public:
  static constexpr std::string_view kSettingsFileName = "settings.db";

  // $XDG_DATA_HOME/lanehold when that is set and absolute, else
  // $HOME/.local/share/lanehold, else ./lanehold-data.
  static std::filesystem::path Default();

  // The active folder: the one given to Set (the app's --data-dir), else
  // Default(). Setting an empty path goes back to Default().
  static std::filesystem::path Path();
  static void Set(const std::filesystem::path& folder);

  // Path() / kSettingsFileName.
  static std::filesystem::path SettingsFile();

  // Creates the folder and its parents; false, with a logged error, when it
  // cannot be created or a file is in the way.
  static bool Ensure(const std::filesystem::path& folder);
};

}  // namespace platform
