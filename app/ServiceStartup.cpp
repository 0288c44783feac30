/*
 * Builds the run's service settings from the data folder's file and the command line, so the data
 * folder must be chosen before the call.
 */
#include "app/ServiceStartup.h"

#include <optional>

#include "platform/services/ServiceSettings.h"
#include "platform/store/DataFolder.h"

namespace app {

bool InstallServiceSettings(const AppOptions& options, std::string* error) {
  std::optional<platform::ServiceSettings> settings =
      platform::ServiceSettings::Load(platform::DataFolder::Path() / platform::ServiceSettings::kFileName, error);
  if (!settings) return false;
  for (const auto& [name, value] : options.services) {
    std::string why;
    if (!settings->Set(name, value, &why)) {
      *error = "--service " + why;
      return false;
    }
  }
  // Installed only once every override was accepted; a failure above leaves the current settings
  // as they were.
  platform::ServiceSettings::Install(std::move(*settings));
  return true;
}

}  // namespace app
