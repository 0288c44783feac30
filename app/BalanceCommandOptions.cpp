/*
 * Reads the arguments of the balance subcommand into two folders and a help flag, failing at the
 * first unknown option or missing value. The required output folder is checked only after the
 * loop, because a later --help waives it.
 */
#include "app/BalanceCommandOptions.h"

#include <string_view>

namespace app {

std::optional<BalanceCommandOptions> BalanceCommandOptions::Parse(int argc, char** argv, std::string* error) {
  BalanceCommandOptions options;
  // Starts at 2 to skip the executable's name and the word "balance".
  for (int i = 2; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      options.help = true;
      continue;
    }
    // Unknown names are turned away first, so everything below can assume one of the two folder
    // options.
    if (arg != "--out" && arg != "--assets") {
      *error = "unknown option " + std::string(arg);
      return std::nullopt;
    }
    // The bounds test must come first, as it guards the read of the next argument. Empty text is
    // refused because an empty path stands for "not given".
    if (i + 1 >= argc || std::string_view(argv[i + 1]).empty()) {
      *error = std::string(arg) + " needs a folder";
      return std::nullopt;
    }
    (arg == "--out" ? options.out : options.assets) = std::filesystem::path(argv[++i]);
  }
  if (!options.help && options.out.empty()) {
    *error = "--out DIR is required";
    return std::nullopt;
  }
  return options;
}

const char* BalanceCommandOptions::Usage() {
  return "usage: lanehold balance --out DIR [--assets DIR]\n"
         "  writes the designers' kill-time tables for the game data into DIR (made if missing):\n"
         "    KillZombiesTime.csv   every zombie kind against one soldier of every kind\n"
         "    CombinedKilltime.csv  every zombie kind against every ordered group of 2, 3 and 4 kinds\n"
         "  both at level 1, one row per pair: Level,Zombie,Soldier,TimeToKill (seconds, or \"never\"\n"
         "  when the soldiers do no damage); a run appends to tables already there, below their header\n"
         "  --out D            folder for the two tables (required)\n"
         "  --assets D         game data to read (default data/ beside the executable, else\n"
         "                     ../share/lanehold/data, else the source tree's)\n";
}

}  // namespace app
