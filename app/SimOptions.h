#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace app {

// The command line of `lanehold sim`.
struct SimOptions {
  enum class Player { None, Bot, Greedy };

  bool help = false;
  int level = 0;  // map level index, from 0
  int wave = 0;   // wave index within it, from 0
  int waves = 1;  // how many waves to play in a row, at most
  // Stop as soon as this map level index is reached; none: play every wave.
  std::optional<int> untilLevel;
  std::uint32_t seed = 1;
  std::filesystem::path dataDir;  // empty: an in-memory store, nothing written
  std::filesystem::path assets;   // empty: the game data beside the executable (GameData::FolderFor)
  // The simulator skips the privacy question: a local developer run that
  // writes its analytics to the data folder (if any) and never uploads.
  bool consentGranted = true;
  // Where to trace the wallet and the purchases frame by frame; empty: nowhere.
  std::filesystem::path traceStates;
  Player player = Player::None;

  // `argv[1]` is "sim"; options follow it.
  static std::optional<SimOptions> Parse(int argc, char** argv, std::string* error);
  static const char* Usage();
};

}  // namespace app
