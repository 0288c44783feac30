#pragma once

#include "app/BalanceCommandOptions.h"

namespace app {

// `lanehold balance`: loads the game data and writes both kill-time tables.
// 0 when both were written, 1 when the data or a table failed.
int RunBalance(const BalanceCommandOptions& options);

}  // namespace app
