#pragma once

#include <string>

namespace game {

// The small JSON file store in the data folder. For now it only makes sure
// its folder exists; snapshot files are written by the save manager.
class JsonSaveSystem {
 public:
  // The data folder followed by the sub-folder, joined as plain strings:
  // sub-folders carry their own separators ("/saves/V0000/").
  static std::string Folder(const std::string& subFolder);
  // Creates the folder if missing; false (and a logged error) when it cannot.
  static bool Init(const std::string& subFolder);
};

}  // namespace game
