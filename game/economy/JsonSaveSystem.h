#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace game {

// The small JSON file store in the data folder. A file is addressed by a
// sub-folder string and a save number: "<sub-folder>/save_<number>.json".
// Sub-folders always land inside the data folder, whether the string starts
// with a separator ("/Corvane/V0000/") or not ("positionData/", "").
class JsonSaveSystem {
 public:
  static std::filesystem::path Folder(const std::string& subFolder);
  static std::filesystem::path File(const std::string& subFolder, std::int32_t saveNumber);
  // Creates the folder if missing; false (and a logged error) when it cannot.
  static bool Init(const std::string& subFolder);
  // Replaces the file's whole text; a crash mid-write leaves the old text.
  // False, with a logged error, when the text could not be written.
  static bool Save(const std::string& saveString, const std::string& subFolder, std::int32_t saveNumber);
  // The text of exactly save_<number>.json, or nothing when there is none
  // (a file that cannot be read logs a warning and counts as none).
  static std::optional<std::string> Load(const std::string& subFolder, std::int32_t saveNumber);
  // Deletes every folder inside the data folder with its content; files
  // lying directly in it (the settings) stay.
  static void DeleteAllSaveData();
};

}  // namespace game
