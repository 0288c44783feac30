#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace app {

// The command line of `lanehold balance`.
struct BalanceCommandOptions {
  bool help = false;
  std::filesystem::path out;     // required: the folder the two tables go to
  std::filesystem::path assets;  // empty: the game data beside the executable (GameData::FolderFor)

  // `argv[1]` is "balance"; options follow it.
  static std::optional<BalanceCommandOptions> Parse(int argc, char** argv, std::string* error);
  static const char* Usage();
};

}  // namespace app
