/*
 * Each notice updates one or two of three flags, then the world's pause is set from all of them,
 * so a Restored notice while unfocused leaves it paused.
 */
#include "platform/core/ApplicationFocus.h"

#include "platform/core/World.h"

namespace platform {

void ApplicationFocus::Notify(Notice notice, World& world) {
  switch (notice) {
    case Notice::FocusLost: focused_ = false; break;
    case Notice::FocusGained:
      focused_ = true;
      minimised_ = false;
      break;
    case Notice::Minimised: minimised_ = true; break;
    case Notice::Restored: minimised_ = false; break;
    case Notice::Background: background_ = true; break;
    case Notice::Foreground: background_ = false; break;
  }
  world.SetPaused(away());
}

}  // namespace platform
