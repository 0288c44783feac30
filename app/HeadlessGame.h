#pragma once

#include "app/AppOptions.h"

namespace app {

// Builds the start-up scene, runs the requested frames on the fixed clock,
// prints the log and a closing summary line, and saves the settings.
int RunHeadless(const AppOptions& options);

}  // namespace app
