#pragma once

#include <memory>

#include "app/AppOptions.h"
#include "platform/core/Log.h"

namespace platform {
class AnalyticsLog;
class DataFolderLock;
class SqliteSettingsStore;
}

namespace app {

// What every run of the game sets up around its world, windowed or not:
// the log printed to standard error (which names the game data played),
// the data folder with its settings store and analytics log, and the
// seeded random source.
// The destructor closes the store and puts the previous log sink back. A
// data folder that another copy of the game holds is not opened at all: the
// session says so and is not usable.
class AppSession {
 public:
  explicit AppSession(const AppOptions& options);
  ~AppSession();
  AppSession(const AppSession&) = delete;
  AppSession& operator=(const AppSession&) = delete;

  // False when the data folder cannot be taken; the caller exits with
  // exitCode(): kFolderInUseExitCode when another copy holds it,
  // kFolderUnwritableExitCode when it cannot be written at all.
  bool usable() const { return store_ != nullptr; }
  int exitCode() const { return exitCode_; }
  static constexpr int kFolderInUseExitCode = 3;
  static constexpr int kFolderUnwritableExitCode = 4;

 private:
  platform::Log::Sink previousSink_;
  std::unique_ptr<platform::DataFolderLock> lock_;
  std::unique_ptr<platform::SqliteSettingsStore> store_;
  std::unique_ptr<platform::AnalyticsLog> analytics_;
  int exitCode_ = 0;
};

}  // namespace app
