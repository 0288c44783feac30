#include "app/SimOptions.h"

#include <charconv>
#include <string_view>

namespace app {

namespace {

template <typename T>
bool ParseNumber(std::string_view text, T& out) {
  const auto result = std::from_chars(text.data(), text.data() + text.size(), out);
  return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

}  // namespace

std::optional<SimOptions> SimOptions::Parse(int argc, char** argv, std::string* error) {
  SimOptions options;
  for (int i = 2; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      options.help = true;
      continue;
    }
    if (i + 1 >= argc) {
      *error = std::string(arg) + (arg.rfind("--", 0) == 0 ? " needs a value" : ": unknown option");
      return std::nullopt;
    }
    const std::string_view value = argv[++i];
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
    } else if (arg == "--seed") {
      if (!ParseNumber(value, options.seed)) {
        *error = "--seed takes a whole number from 0 to 4294967295";
        return std::nullopt;
      }
    } else if (arg == "--data-dir") {
      if (value.empty()) {
        *error = "--data-dir needs a folder";
        return std::nullopt;
      }
      options.dataDir = std::filesystem::path(value);
    } else if (arg == "--assets") {
      if (value.empty()) {
        *error = "--assets needs a folder";
        return std::nullopt;
      }
      options.assets = std::filesystem::path(value);
    } else if (arg == "--player") {
      if (value == "none") {
        options.player = Player::None;
      } else if (value == "bot") {
        options.player = Player::Bot;
      } else {
        *error = "--player takes none or bot";
        return std::nullopt;
      }
    } else {
      *error = "unknown option " + std::string(arg);
      return std::nullopt;
    }
  }
  return options;
}

const char* SimOptions::Usage() {
  return "usage: lanehold sim [--level L] [--wave W] [--waves N] [--seed S] [--data-dir DIR] [--assets DIR]\n"
         "                    [--player none|bot]\n"
         "  plays N waves from wave W of map level L (both from 0) on the fixed clock, as fast as it can,\n"
         "  and prints one JSON line per wave and a total. Without --data-dir nothing is saved;\n"
         "  --assets reads units.json, pools.json and levels/ from another folder (balance trials).\n";
}

}  // namespace app
