/*
 * Turns the arguments of the main command into an AppOptions value, or into one message saying why
 * it could not. CommandLine hands over one option per turn of a loop, and the branch for that
 * option takes or refuses a value, checks it and stores it. The first failure ends the parse with
 * nothing returned, so a half-filled result never reaches the caller. Rules that join two options
 * wait until the loop is done. A repeated option overwrites its earlier value, except --service,
 * which collects.
 */
#include "app/AppOptions.h"

#include <string_view>

#include "app/CommandLine.h"
#include "platform/services/ServiceSettings.h"

namespace app {

namespace {

// All four bounds are inclusive. The messages for --window and --max-fps, and the usage text for
// the latter, spell the numbers out by hand, so a change here has to be made there too.
constexpr int kMinWindowSide = 64;
constexpr int kMaxWindowSide = 16384;
constexpr float kMinFps = 4.0f;
constexpr float kMaxFps = 9999.0f;

// "540x960": width and height in pixels.
bool ParseWindowSize(std::string_view text, int& width, int& height) {
  // Splits at the first lowercase x: "540x960" gives "540" and "960". "540X960" has no such letter
  // and fails, and "1x2x3" leaves "2x3" for the height, which ParseNumber refuses because it wants
  // the whole text to be a number.
  const std::size_t cross = text.find('x');
  if (cross == std::string_view::npos) return false;
  const auto inRange = [](int side) { return side >= kMinWindowSide && side <= kMaxWindowSide; };
  // The range is tested last, so width and height may already be overwritten when this returns
  // false; the caller then drops its whole options object.
  return ParseNumber(text.substr(0, cross), width) && ParseNumber(text.substr(cross + 1), height) &&
         inRange(width) && inRange(height);
}

}  // namespace

// `error` must not be null: failures write to it unchecked, and success leaves it alone. --help
// and --version do not end the parse, so a bad option after them still fails.
std::optional<AppOptions> AppOptions::Parse(int argc, char** argv, std::string* error) {
  AppOptions options;
  // Index 1 skips the program's own name.
  CommandLine line(argc, argv, 1);
  while (line.Next()) {
    const std::string_view arg = line.option();
    // Sets the field first and then refuses an attached value, so "--headless=1" fails although
    // the field is already true; each caller returns at once on false.
    const auto flag = [&](bool& out) {
      out = true;
      return line.NoValue(error);
    };
    if (arg == "--help" || arg == "-h") {
      if (!flag(options.help)) return std::nullopt;
    } else if (arg == "--version") {
      if (!flag(options.version)) return std::nullopt;
    } else if (arg == "--headless") {
      if (!flag(options.headless)) return std::nullopt;
    } else if (arg == "--frames") {
      const auto text = line.Value(error);
      if (!text) return std::nullopt;
      // The field is signed, so "-5" parses and needs the second test. Zero is accepted.
      if (!ParseNumber(*text, options.frames) || options.frames < 0) {
        *error = "--frames takes a whole number of frames, 0 or more";
        return std::nullopt;
      }
      // Kept apart from the number because an explicit "--frames 600" equals the default, yet it
      // makes a window close after 600 frames.
      options.framesGiven = true;
    } else if (arg == "--seed") {
      const auto text = line.Value(error);
      if (!text) return std::nullopt;
      // No range test follows: the field is an unsigned 32-bit number, so 4294967296 does not fit
      // and fails in the parse itself.
      if (!ParseNumber(*text, options.seed)) {
        *error = "--seed takes a whole number from 0 to 4294967295";
        return std::nullopt;
      }
    } else if (arg == "--data-dir") {
      const auto text = line.Value(error);
      if (!text) return std::nullopt;
      // "--data-dir=" yields a value that is present but empty. Stored, it would read as the
      // option not being given, since an empty path stands for the default folder.
      if (text->empty()) {
        *error = "--data-dir needs a folder";
        return std::nullopt;
      }
      options.dataDir = std::filesystem::path(*text);
    } else if (arg == "--assets") {
      const auto text = line.Value(error);
      if (!text) return std::nullopt;
      if (text->empty()) {
        *error = "--assets needs a folder";
        return std::nullopt;
      }
      options.assets = std::filesystem::path(*text);
    } else if (arg == "--window") {
      const auto text = line.Value(error);
      if (!text) return std::nullopt;
      if (!ParseWindowSize(*text, options.windowWidth, options.windowHeight)) {
        *error = "--window takes WIDTHxHEIGHT in pixels, each from 64 to 16384, such as 540x960";
        return std::nullopt;
      }
      // Lets the headless run tell an explicit 540x960 from the same default size.
      options.windowGiven = true;
    } else if (arg == "--max-fps") {
      const auto text = line.Value(error);
      if (!text) return std::nullopt;
      // Written as "not inside the range" so that a NaN is refused: every comparison with NaN is
      // false, and a test for "below or above" would let it pass. Zero, the field's mark for no
      // cap, cannot be given either.
      if (!ParseNumber(*text, options.maxFps) || !(options.maxFps >= kMinFps && options.maxFps <= kMaxFps)) {
        *error = "--max-fps takes frames a second, from 4 to 9999";
        return std::nullopt;
      }
    } else if (arg == "--service") {
      const auto text = line.Value(error);
      if (!text) return std::nullopt;
      // Only the first equals sign splits, so "name=a=b" gives the name "name" and the setting
      // "a=b". Position 0 would mean an empty name.
      const std::size_t equals = text->find('=');
      std::string why;
      // A scratch object used only for the verdict and reason of its Set; the pair itself is
      // stored below and applied later, over services.json.
      platform::ServiceSettings check;
      if (equals == std::string_view::npos || equals == 0) {
        *error = "--service takes name=value, such as remoteConfigUrl=http://127.0.0.1:8080/config";
        return std::nullopt;
      }
      std::string name(text->substr(0, equals));
      std::string setting(text->substr(equals + 1));
      if (!check.Set(name, setting, &why)) {
        *error = "--service " + why;
        return std::nullopt;
      }
      // Appending keeps the order given, and a name given twice stays in the list twice.
      options.services.emplace_back(std::move(name), std::move(setting));
    } else if (arg == "--fullscreen") {
      if (!flag(options.fullscreen)) return std::nullopt;
    } else if (arg == "--screenshot" || arg == "--script") {
      const auto text = line.Value(error);
      if (!text) return std::nullopt;
      if (text->empty()) {
        *error = std::string(arg) + " needs a file";
        return std::nullopt;
      }
      (arg == "--screenshot" ? options.screenshot : options.script) = std::filesystem::path(*text);
    } else {
      *error = "unknown option " + std::string(arg);
      return std::nullopt;
    }
  }
  // Tested after the loop because the two options may come in either order.
  if (options.headless && !options.screenshot.empty()) {
    *error = "--screenshot needs the window; leave out --headless";
    return std::nullopt;
  }
  return options;
}

const char* AppOptions::Usage() {
  // Adjacent literals join into one string, so every line needs its own \n. Defaults such as 600
  // frames, seed 1 and 540x960 are copied here by hand from the struct.
  return "usage: lanehold [--headless] [--frames N] [--seed S] [--data-dir DIR] [--assets DIR]\n"
         "                [--window WxH] [--fullscreen] [--screenshot FILE] [--script FILE] [--max-fps N]\n"
         "                [--service NAME=VALUE]... | --version | --help\n"
         "  every option's value may also follow an equals sign: --frames=5\n"
         "  --headless         run without a window on the fixed 1/60 s clock and print the log, ending\n"
         "                     with a summary: page, menu page, level, money, zombies in the field\n"
         "  --frames N         frames to run (headless default 600, ten seconds; a window runs until\n"
         "                     closed unless N is given)\n"
         "  --seed S           seed of the random source (default 1)\n"
         "  --data-dir D       folder for settings and saves (default $XDG_DATA_HOME/lanehold)\n"
         "  --assets D         game data: units.json, pools.json, bases.json and levels/ (default data/\n"
         "                     beside the executable, else ../share/lanehold/data, else the source tree's)\n"
         "  --window WxH       window size in pixels (default 540x960); headless, the screen size\n"
         "  --fullscreen       fill the screen\n"
         "  --screenshot FILE  write a PNG of the last frame and exit (with --frames N)\n"
         "  --script FILE      timed pointer events, one a line: <frame> down|move|up <x> <y>\n"
         "                     (pixels from the top-left corner); runs on the fixed clock\n"
         "  --max-fps N        hold the window to at most N frames a second (4 to 9999; below 60 only)\n"
         "  --service N=V      set one service setting over services.json in the data folder: ipEchoUrl,\n"
         "                     geolocationUrl, privacyPolicyUrl, remoteConfigUrl, analyticsUrl, reviewUrl\n"
         "                     (http or https addresses; empty: the service is offline), androidAppKey,\n"
         "                     iOSAppKey. Every address is empty by default: nothing connects\n"
         "  --version          print the game's version and exit\n"
         "usage: lanehold sim [options]\n"
         "  plays waves headless and prints their results; lanehold sim --help lists the options\n"
         "usage: lanehold balance --out DIR [--assets DIR]\n"
         "  writes the kill-time tables KillZombiesTime.csv and CombinedKilltime.csv into DIR\n";
}

}  // namespace app
