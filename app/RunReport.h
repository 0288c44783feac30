#pragma once

#include "platform/store/Json.h"

namespace platform {
class World;
}

namespace app {

// What a run of a set number of frames prints when it ends, the same in the
// headless game and the browser, so the two can be compared line by line.
// The outcome line (page, menu page, level, money, zombies in the field),
// logged before the world quits:
void LogRunOutcome(platform::World& world, int frames);
// Then, after the quit, a JSON line of what the load restored (null when
// the run ended before it) and the state at the end, so a restart can be
// checked from outside.
void PrintRunState(const platform::JsonRecord& restored);

}  // namespace app
