/*
 * Parses the arguments of the simulator's subcommand into SimOptions. Each option from CommandLine
 * is first looked up in a table of known names, then its value is fetched in one place, and a
 * chain of branches converts and stores it. The first bad option ends the parse with a message,
 * and the one rule between two options is tested at the end.
 */
#include "app/SimOptions.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "app/CommandLine.h"

namespace app {

namespace {

// Every option of the simulator takes a value.
constexpr std::array<std::string_view, 10> kOptions = {"--level",  "--wave",     "--waves",  "--until-level",
                                                       "--seed",   "--data-dir", "--assets", "--consent",
                                                       "--trace-states", "--player"};

}  // namespace

// `error` must point to a string, as failures write to it without a test. When an option is
// repeated, its last value counts.
std::optional<SimOptions> SimOptions::Parse(int argc, char** argv, std::string* error) {
  SimOptions options;
  // Index 2 skips the program name and the subcommand.
  CommandLine line(argc, argv, 2);
  while (line.Next()) {
    const std::string_view arg = line.option();
    // Handled before the table because it takes no value. Parsing goes on afterwards, so a bad
    // option later on the line still fails.
    if (arg == "--help" || arg == "-h") {
      options.help = true;
      if (!line.NoValue(error)) return std::nullopt;
      continue;
    }
    // Looking the name up before fetching a value means an unknown last word is called unknown,
    // not short of a value. The final else below relies on this too: a name added to the table
    // without its own branch would be read as --player.
    if (std::find(kOptions.begin(), kOptions.end(), arg) == kOptions.end()) {
      *error = "unknown option " + std::string(arg);
      return std::nullopt;
    }
    const std::optional<std::string_view> given = line.Value(error);
    if (!given) return std::nullopt;
    const std::string_view value = *given;
    // Shared by the options that hold an int with a lower bound. "--waves 0" parses but is under
    // the minimum of 1, giving "--waves takes a number of waves, 1 or more". `out` may already be
    // changed on failure, so the callers return at once.
    const auto number = [&](int& out, int minimum, const char* what) {
      if (ParseNumber(value, out) && out >= minimum) return true;
      *error = std::string(arg) + " takes " + what;
      return false;
    };
    if (arg == "--level") {
      if (!number(options.level, 0, "a map level index, 0 or more")) return std::nullopt;
    } else if (arg == "--wave") {
      if (!number(options.wave, 0, "a wave index, 0 or more")) return std::nullopt;
    } else if (arg == "--waves") {
      if (!number(options.waves, 1, "a number of waves, 1 or more")) return std::nullopt;
    } else if (arg == "--until-level") {
      // Read into a plain int because number() cannot write to an optional; untilLevel is set only
      // once the value has passed, and stays empty when no early stop was asked for.
      int level = 0;
      if (!number(level, 1, "a map level index, 1 or more")) return std::nullopt;
      options.untilLevel = level;
    } else if (arg == "--seed") {
      // Does not go through number(), whose int could not hold the top of this range.
      if (!ParseNumber(value, options.seed)) {
        *error = "--seed takes a whole number from 0 to 4294967295";
        return std::nullopt;
      }
    } else if (arg == "--data-dir" || arg == "--assets") {
      // "--assets=" arrives here as a present but empty value, which CommandLine lets through.
      if (value.empty()) {
        *error = std::string(arg) + " needs a folder";
        return std::nullopt;
      }
      (arg == "--data-dir" ? options.dataDir : options.assets) = std::filesystem::path(value);
    } else if (arg == "--trace-states") {
      if (value.empty()) {
        *error = "--trace-states needs a file";
        return std::nullopt;
      }
      options.traceStates = std::filesystem::path(value);
    } else if (arg == "--consent") {
      if (value != "granted" && value != "refused") {
        *error = "--consent takes granted or refused";
        return std::nullopt;
      }
      // Only two words get past the test above, so anything but "granted" is a refusal here. The
      // match is exact, and "Granted" is turned away.
      options.consentGranted = value == "granted";
    } else {  // --player, the last of kOptions
      if (value == "none") {
        options.player = Player::None;
      } else if (value == "bot") {
        options.player = Player::Bot;
      } else if (value == "greedy") {
        options.player = Player::Greedy;
      } else {
        *error = "--player takes none, bot or greedy";
        return std::nullopt;
      }
    }
  }
  // Waits for the end of the loop because --level may come after --until-level; without --level
  // the comparison uses its default. The target must be strictly higher: from level 2, a target of
  // 2 is refused and 3 is accepted.
  if (options.untilLevel && *options.untilLevel <= options.level) {
    *error = "--until-level takes a map level above --level";
    return std::nullopt;
  }
  return options;
}

const char* SimOptions::Usage() {
  // One literal made of joined pieces, kept in step by hand with the table of names, the minimums
  // and the accepted words above.
  return "usage: lanehold sim [--level L] [--wave W] [--waves N] [--until-level M] [--seed S] [--data-dir DIR]\n"
         "                    [--assets DIR] [--consent granted|refused] [--player none|bot|greedy]\n"
         "  (or --option=value)\n"
         "  plays N waves from wave W of map level L on the fixed clock, as fast as it can, and prints\n"
         "  one JSON line per wave and a total on standard output (the log goes to standard error);\n"
         "  the total ends with the state reached: map level, wave, money, bases and barricade\n"
         "  --level L          map level index, from 0 (default 0)\n"
         "  --wave W           first wave within that level, from 0 (default 0)\n"
         "  --waves N          waves to play in a row, 1 or more (default 1); a lost wave counts too\n"
         "  --until-level M    stop early once map level index M is reached, M above L: `--until-level 1\n"
         "                     --waves 80` plays map level 0 to its end (default none: all N waves)\n"
         "  --seed S           seed of the random source (default 1)\n"
         "  --data-dir D       folder for settings and saves (default none: nothing is saved)\n"
         "  --assets D         game data to play, for balance trials: units.json, pools.json, bases.json\n"
         "                     and levels/ (default data/ beside the executable, else\n"
         "                     ../share/lanehold/data, else the source tree's)\n"
         "  --consent C        the privacy answer the run plays with: granted writes the analytics\n"
         "                     events to analytics.jsonl in the data folder, refused writes only the\n"
         "                     opt-out record; a simulation never uploads (default granted)\n"
         "  --trace-states F   write to F, at the end of every frame where it changed, the wallet and\n"
         "                     what was bought, one line each (default none)\n"
         "  --player P         none: nobody defends; bot: a scripted player drags soldiers out;\n"
         "                     greedy: the bot, and before each wave it spends on the upgrade tab\n"
         "                     through the pointer, best kill-time gain per coin against the next\n"
         "                     wave first: bases, robot kinds and the barricade (default none)\n";
}

}  // namespace app
