#pragma once

#include <string>

#include "app/AppOptions.h"

namespace app {

// The service settings of a run: services.json in the data folder (none:
// every address empty), then each --service name=value over it. A bad file
// or value stops the run with a message naming it, as a bad data file does:
// a player who wrote an address meant it, and a run that silently went on
// without it would look like a service that does not answer.
bool InstallServiceSettings(const AppOptions& options, std::string* error);

}  // namespace app
