// The lanehold executable: the game in a window, headless on the fixed clock
// with --headless, the wave simulator with `lanehold sim`, or the kill-time
// tables with `lanehold balance`. See AppOptions::Usage, SimOptions::Usage and
// BalanceCommandOptions::Usage for the options.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "LaneholdVersion.h"
#include "app/AppOptions.h"
#include "app/BalanceCommandOptions.h"
#include "app/BalanceReport.h"
#include "app/DesktopGame.h"
#include "app/HeadlessGame.h"
#include "app/SimOptions.h"
#include "app/Simulator.h"
#include "game/flow/GameData.h"
#include "platform/input/PointerScript.h"
#include "platform/store/InstallLayout.h"

namespace {

// A command line the program cannot use: one line, and where to look.
int Refuse(const char* program, const std::string& error, const char* help) {
  std::fprintf(stderr, "%s: %s (try %s)\n", program, error.c_str(), help);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  // The game's own files are found from where the executable is, not from
  // where it was started.
  const std::filesystem::path executable = platform::InstallLayout::Executable(argv[0]);
  const std::filesystem::path bundledData = game::GameData::FolderFor(executable);
  if (argc > 1 && std::string_view(argv[1]) == "sim") {
    auto sim = app::SimOptions::Parse(argc, argv, &error);
    if (!sim) return Refuse("lanehold sim", error, "lanehold sim --help");
    if (sim->help) {
      std::fputs(app::SimOptions::Usage(), stdout);
      return 0;
    }
    if (sim->assets.empty()) sim->assets = bundledData;
    return app::RunSimulation(*sim);
  }
  if (argc > 1 && std::string_view(argv[1]) == "balance") {
    auto balance = app::BalanceCommandOptions::Parse(argc, argv, &error);
    if (!balance) return Refuse("lanehold balance", error, "lanehold balance --help");
    if (balance->help) {
      std::fputs(app::BalanceCommandOptions::Usage(), stdout);
      return 0;
    }
    if (balance->assets.empty()) balance->assets = bundledData;
    return app::RunBalance(*balance);
  }
  auto options = app::AppOptions::Parse(argc, argv, &error);
  if (!options) return Refuse("lanehold", error, "--help");
  if (options->help) {
    std::fputs(app::AppOptions::Usage(), stdout);
    return 0;
  }
  if (options->version) {
    std::printf("lanehold %s\n", lanehold::kVersion);
    return 0;
  }
  if (options->assets.empty()) options->assets = bundledData;
  options->font = platform::InstallLayout(executable).Locate(LANEHOLD_FONT_FILE);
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
