/*
 * Reads the folders for the kill-time tables and the game data from the arguments after the
 * subcommand, using CommandLine, and stops with a message at the first bad one.
 */
#include "app/BalanceCommandOptions.h"

#include <string_view>

#include "app/CommandLine.h"

namespace app {

std::optional<BalanceCommandOptions> BalanceCommandOptions::Parse(int argc, char** argv, std::string* error) {
  BalanceCommandOptions options;
  // Index 2 skips the program name and "balance".
  CommandLine line(argc, argv, 2);
  while (line.Next()) {
    const std::string_view arg = line.option();
    if (arg == "--help" || arg == "-h") {
      options.help = true;
      if (!line.NoValue(error)) return std::nullopt;
      continue;
    }
    // Refused before a value is asked for, so a stray last word is reported as unknown and not as
    // lacking a value. It also leaves just two names for the choice below.
    if (arg != "--out" && arg != "--assets") {
      *error = "unknown option " + std::string(arg);
      return std::nullopt;
    }
    const std::optional<std::string_view> value = line.Value(error);
    if (!value) return std::nullopt;
    // "--out=" gives a present but empty value, which would otherwise look like a folder never
    // given.
    if (value->empty()) {
      *error = std::string(arg) + " needs a folder";
      return std::nullopt;
    }
    (arg == "--out" ? options.out : options.assets) = std::filesystem::path(*value);
  }
  // Checked after the loop, since --help lifts the requirement wherever it stands on the line.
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
