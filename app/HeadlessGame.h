#pragma once

#include "app/AppOptions.h"

namespace platform {
class PointerScript;
}

namespace app {

// Builds the start-up scene, runs the requested frames on the fixed clock
// (feeding the pointer script, if any), prints the log and a closing
// summary line, and saves the settings.
int RunHeadless(const AppOptions& options, const platform::PointerScript* script);

}  // namespace app
