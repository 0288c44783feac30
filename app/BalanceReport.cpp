/*
 * Loads the game data into a world that never ticks, then has two table writers work from its
 * stats and write into the output folder. The log sink is replaced around the whole job, so
 * standard output carries just the paths of the finished tables, while warnings and errors go to
 * standard error.
 */
#include "app/BalanceReport.h"

#include <cstdio>
#include <string>
#include <system_error>

#include "game/flow/GameData.h"
#include "game/waves/WaveGenerator.h"
#include "game/waves/ZombieKillTimer.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace app {

namespace {

// The simulation logs every shot; only problems reach the terminal.
void LogProblems(platform::LogLevel level, std::string_view text) {
  if (level == platform::LogLevel::Info) return;
  std::fprintf(stderr, "[%s] %.*s\n", level == platform::LogLevel::Error ? "error" : "warning",
               static_cast<int>(text.size()), text.data());
}

int WriteReports(const BalanceCommandOptions& options) {
  game::GameData data;  // outlives the world, whose templates read it
  platform::World world;
  std::string error;
  if (!data.Load(world.scene(), options.assets, &error)) {
    std::fprintf(stderr, "lanehold balance: %s\n", error.c_str());
    return 1;
  }
  std::error_code folderError;
  // A folder that already exists is not an error here, so repeated runs can share one.
  std::filesystem::create_directories(options.out, folderError);
  if (folderError) {
    std::fprintf(stderr, "lanehold balance: cannot make %s: %s\n", options.out.string().c_str(),
                 folderError.message().c_str());
    return 1;
  }
  // The tools run outside any scene: they read only the data.
  game::WaveGenerator singles;
  // These pointers lead into `data`, which has to stay alive until both writers are done.
  singles.stats = &data.bases().baseStats;
  singles.statsContainer = &data.stats();
  // The writer's `path` starts as a bare default and is put under the output folder.
  singles.path = options.out / singles.path;
  game::ZombieKillTimer groups;
  groups.statsContainer = &data.stats();
  groups.path = options.out / groups.path;
  // The second table is not attempted when the first fails, and no paths are printed then.
  const bool written = singles.UnitTestStats() && groups.UnitTestStats();
  if (written) std::printf("%s\n%s\n", singles.path.string().c_str(), groups.path.string().c_str());
  return written ? 0 : 1;
}

}  // namespace

int RunBalance(const BalanceCommandOptions& options) {
  // Every return in WriteReports comes back through here, so the earlier sink is restored on
  // failure too.
  const platform::Log::Sink previous = platform::Log::SetSink(&LogProblems);
  const int result = WriteReports(options);
  platform::Log::SetSink(previous);
  return result;
}

}  // namespace app
