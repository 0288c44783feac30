#pragma once

#include <cstdint>
#include <optional>

#include "game/economy/PlayerData.h"

namespace game {

class Player;

// The player file: save_1.json directly in the data folder.
class SaveSystem {
 public:
  static constexpr const char* kSubFolder = "";
  static constexpr std::int32_t kSaveNumber = 1;

  // `level` is not used: there is one player file.
  static void SavePlayer(const Player* player, std::int32_t level);
  // Nothing, with the error "Saved File not found", when there is no file;
  // a file that is no record counts as none, with a warning.
  static std::optional<PlayerData> LoadPlayer(std::int32_t level);
};

}  // namespace game
