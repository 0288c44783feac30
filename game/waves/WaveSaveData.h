#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {

// The player's place in the wave data, saved as JSON text under "WaveManager".
struct WaveSaveData {
  std::int32_t currentWaveIndex = 0;
  std::int32_t currentLevelIndex = 0;

  // {"currentWaveIndex":4,"currentLevelIndex":1}
  std::string ToJson() const;
  // The same into `out`, whose room is kept: saves made in play use it.
  void WriteJson(std::string& out) const;
  // A missing member reads as 0; text that is no such record gives nullopt
  // and, if asked, why.
  static std::optional<WaveSaveData> FromJson(std::string_view text, std::string* error = nullptr);
};

}  // namespace game
