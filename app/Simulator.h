#pragma once

#include "app/SimOptions.h"

namespace app {

// Plays waves headless through the real StartWave and frame loop and prints a
// JSON summary per wave and a total on standard output; log lines go to
// standard error. Returns 0 when every wave ran to an end, 1 on bad data.
int RunSimulation(const SimOptions& options);

}  // namespace app
