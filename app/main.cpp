// The lanehold executable: the game in a window, headless on the fixed clock
// with --headless, the wave simulator with `lanehold sim`, or the kill-time
// tables with `lanehold balance`. See AppOptions::Usage, SimOptions::Usage and
// BalanceCommandOptions::Usage for the options.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "app/AppOptions.h"
#include "app/BalanceCommandOptions.h"
#include "app/BalanceReport.h"
#include "app/DesktopGame.h"
#include "app/HeadlessGame.h"
#include "app/SimOptions.h"
#include "app/Simulator.h"
#include "game/flow/GameData.h"
#include "platform/input/PointerScript.h"

namespace {

// The game's data is found from where the executable is, not from where it
// was started.
std::filesystem::path ExecutablePath(const char* argv0) {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) return self;
  return std::filesystem::absolute(argv0, error);
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  const std::filesystem::path bundledData = game::GameData::FolderFor(ExecutablePath(argv[0]));
  if (argc > 1 && std::string_view(argv[1]) == "sim") {
    auto sim = app::SimOptions::Parse(argc, argv, &error);
    if (!sim) {
      std::fprintf(stderr, "lanehold sim: %s\n%s", error.c_str(), app::SimOptions::Usage());
      return 2;
    }
    if (sim->help) {
      std::fputs(app::SimOptions::Usage(), stdout);
      return 0;
    }
    if (sim->assets.empty()) sim->assets = bundledData;
    return app::RunSimulation(*sim);
  }
  if (argc > 1 && std::string_view(argv[1]) == "balance") {
    auto balance = app::BalanceCommandOptions::Parse(argc, argv, &error);
    if (!balance) {
      std::fprintf(stderr, "lanehold balance: %s\n%s", error.c_str(), app::BalanceCommandOptions::Usage());
      return 2;
    }
    if (balance->help) {
      std::fputs(app::BalanceCommandOptions::Usage(), stdout);
      return 0;
    }
    if (balance->assets.empty()) balance->assets = bundledData;
    return app::RunBalance(*balance);
  }
  auto options = app::AppOptions::Parse(argc, argv, &error);
  if (!options) {
    std::fprintf(stderr, "lanehold: %s\n%s", error.c_str(), app::AppOptions::Usage());
    return 2;
  }
  if (options->help) {
    std::fputs(app::AppOptions::Usage(), stdout);
    return 0;
  }
  if (options->assets.empty()) options->assets = bundledData;
  std::optional<platform::PointerScript> script;
  if (!options->script.empty()) {
    script = platform::PointerScript::Load(options->script, &error);
    if (!script) {
      std::fprintf(stderr, "lanehold: %s\n", error.c_str());
      return 2;
    }
  }
  const platform::PointerScript* events = script ? &*script : nullptr;
  return options->headless ? app::RunHeadless(*options, events) : app::RunDesktop(*options, events);
}
