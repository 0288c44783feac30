/*
 * Brings up the process-wide services one run needs, in an order where each step relies on the one
 * before: folder, lock, settings store, analytics. The session owns the objects and lends raw
 * pointers to the global access points, which the destructor clears again.
 */
#include "app/AppSession.h"

#include <cstdio>
#include <string>

#include "platform/core/Random.h"
#include "platform/services/AnalyticsLog.h"
#include "platform/services/AnalyticsService.h"
#include "platform/store/DataFolder.h"
#include "platform/store/DataFolderLock.h"
#include "platform/store/Settings.h"
#include "platform/store/SqliteSettingsStore.h"

namespace app {

// The log goes to standard error in every mode; standard output keeps the
// lines other programs read (the headless run's state).
AppSession::AppSession(const AppOptions& options)
    : previousSink_(platform::Log::SetSink(&platform::Log::WriteToStream)) {
  // The folder has to be chosen before the calls below ask for its path.
  if (!options.dataDir.empty()) platform::DataFolder::Set(options.dataDir);
  platform::DataFolder::Ensure(platform::DataFolder::Path());
  platform::Random::InitState(options.seed);
  std::string error;
  platform::DataFolderLock::Refusal refusal = platform::DataFolderLock::Refusal::Other;
  // Taken before the store is opened, so a refused run never touches the settings file; store_
  // then stays null, which is what usable() reads.
  lock_ = platform::DataFolderLock::Take(platform::DataFolder::Path(), &error, &refusal);
  if (!lock_) {
    using Refusal = platform::DataFolderLock::Refusal;
    if (refusal == Refusal::InUse) error += "; close it or choose another folder with --data-dir";
    std::fprintf(stderr, "lanehold: %s\n", error.c_str());
    exitCode_ = refusal == Refusal::Unwritable ? kFolderUnwritableExitCode : kFolderInUseExitCode;
    return;
  }
  store_ = platform::SqliteSettingsStore::Open(platform::DataFolder::SettingsFile());
  platform::Settings::Use(store_.get());
  analytics_ = std::make_unique<platform::AnalyticsLog>(platform::DataFolder::Path());
  platform::AnalyticsService::Install(analytics_.get());
  platform::Log::Info("Game data from {0}", options.assets.string());
}

// Also runs for a refused session, hence the test of store_. The lock is declared before the store
// and the analytics log, so it is destroyed after both.
AppSession::~AppSession() {
  platform::AnalyticsService::Install(nullptr);
  if (store_) store_->Close();
  platform::Settings::Use(nullptr);
  platform::Log::SetSink(previousSink_);
}

}  // namespace app
