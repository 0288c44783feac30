#pragma once

#include "app/AppOptions.h"

namespace platform {
class PointerScript;
}

namespace app {

// Opens the window and plays the start-up scene in it until the window is
// closed, or for the requested frames. With a screenshot or a pointer
// script the frames advance on the fixed 1/60 s clock, so a test sees the
// same frames on every machine; otherwise on the real clock. Returns the
// process exit code.
int RunDesktop(const AppOptions& options, const platform::PointerScript* script);

}  // namespace app
