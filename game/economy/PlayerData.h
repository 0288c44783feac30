#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {

class Player;

// The wallet's record for the player file. Only the level and the money
// come from the wallet; the rest keeps its defaults.
struct PlayerData {
  std::int32_t failCounter = 0;
  std::int32_t highscore = 0;
  bool tutorialPlayed = false;
  std::int32_t tutorialStep = 0;
  std::int32_t level = 0;
  std::int32_t radiusLevel = 0;
  std::int32_t strengthLevel = 0;
  float strength = 0.0f;
  float radius = 0.0f;
  float money = 0.0f;

  // All defaults without a wallet.
  static PlayerData From(const Player* player);
  std::string ToJson() const;
  // Nothing for text that is no record; missing or non-finite members keep
  // their defaults.
  static std::optional<PlayerData> FromJson(std::string_view text, std::string* error);
};

}  // namespace game
